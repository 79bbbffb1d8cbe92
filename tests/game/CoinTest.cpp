// The coin wallet: balance saved at once, five flying coins, the count-down, the shop panel.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <sqlite3.h>

#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiText.h"
#include "game/core/GlobalValues.h"
#include "game/economy/Coin.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Exercises the coin wallet through a running game: paying, charging, the shop panel, the alert
// and what is read from disk. The saved balance changes within the call, while the number on
// screen follows later, with a jump after a payment and a count-down after a charge. Many checks
// therefore read the store at once and the text after some frames. Scene loads are placed in the
// middle of these animations to see that the text still ends on the balance.
class Wallet : public ::testing::Test {
protected:
    GameHarness game;
    // Bound after game is built, because the harness is what brings the wallet into being.
    Coin& coin = *Coin::Instance;
    std::string Shown() const { return coin.coinText->text; }
    // The first child stays in place and is no flying coin, so it is left out; the subtraction
    // relies on it being there.
    size_t FlyingCoins() const { return coin.coinAnimParent->ChildCount() - 1; }
};

TEST_F(Wallet, FreshInstallShowsTwoHundred) {
    EXPECT_EQ(Coin::Balance(), 200);
    EXPECT_EQ(Shown(), "200");
    EXPECT_EQ(GlobalValues.CoinPnlRef.Get(), &coin.Owner());
}

TEST_F(Wallet, AddCoinsSavesFirstAndFliesExactlyFiveWhateverTheAmount) {
    // The amounts are paid into the same wallet, so the starting balances are 200, 205 and 255.
    for (const int amount : {5, 50, 1000}) {
        SCOPED_TRACE(amount);
        const int before = Coin::Balance();
        // Clears the sounds of the previous amount, so that the five expected below belong to this
        // one.
        game.Audio().ClearPlayed();
        coin.AddCoins(amount, false);
        EXPECT_EQ(game.Store().GetInt("coinsValue", -1), before + amount) << "saved before any coin shows";
        EXPECT_EQ(Shown(), std::to_string(before));
        size_t most = 0;
        // Gathers object ids over the whole flight. A set counts a coin once however many frames
        // it is seen in, and still counts one that has already landed.
        std::set<int> copies;
        for (int f = 0; f < 60 * 2; ++f) {
            game.Frame();
            most = std::max(most, FlyingCoins());
            for (size_t i = 1; i < coin.coinAnimParent->ChildCount(); ++i) copies.insert(static_cast<int>(coin.coinAnimParent->Child(i)->Id()));
            // At 60 frames a second this is the 62nd frame, about 1.03 s, just past the jump.
            if (f == 61) {
                EXPECT_EQ(Shown(), std::to_string(before + amount)) << "the counter jumps at 1.0 s";
            }
        }
        EXPECT_EQ(copies.size(), 5u);
        EXPECT_EQ(FlyingCoins(), 0u) << "every coin landed and went";
        EXPECT_EQ(game.PlayedCount("Sounds/coinAudioClip"), 5);
    }
}

TEST_F(Wallet, DeductionCountsDownInStepsOf25) {
    struct Case {
        int amount;
        std::vector<std::string> shown;
    };
    // The cases build on each other: 200 - 100 = 100, then 95, then 70. The last step of a charge
    // is whatever remains, so 5 goes in one step and not 25.
    const Case cases[] = {{100, {"200", "175", "150", "125", "100"}}, {5, {"100", "95"}}, {25, {"95", "70"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        std::vector<std::string> seen;
        coin.DeductCoins(c.amount);
        // Read before any frame, so the list begins with the old balance.
        seen.push_back(Shown());
        for (int f = 0; f < 30; ++f) {
            game.Frame();
            // Records changes only, as several frames may show the same number.
            if (seen.back() != Shown()) seen.push_back(Shown());
        }
        EXPECT_EQ(seen, c.shown);
    }
    EXPECT_EQ(game.Store().GetInt("coinsValue", -1), 70);
}

TEST_F(Wallet, SceneLoadStopsADeductionAndShowsTheBalance) {
    coin.AddCoins(800, false);
    game.Run(1.1f);
    ASSERT_EQ(Shown(), "1000");
    coin.DeductCoins(900);  // 36 steps of 0.01 s: still counting after a few frames
    game.Frame(3);
    ASSERT_NE(Shown(), "100");
    game.OpenToy(0, 0);
    // No frame has run since OpenToy returned, so the load itself has to put the balance on
    // screen.
    EXPECT_EQ(Shown(), "100");
    // Time for a count-down that had survived the load to overwrite the text.
    game.Run(0.5f);
    EXPECT_EQ(Shown(), "100");
}

TEST_F(Wallet, SceneLoadDuringAnAddHidesTheCoinsAndTheCounterStillEnds) {
    coin.AddCoins(10, false);
    // Half a second in, coins are flying but the counter, due at 1.0 s, has not jumped.
    game.Run(0.5f);
    ASSERT_GT(FlyingCoins(), 0u);
    game.OpenToy(0, 0);
    game.Frame();
    EXPECT_FALSE(coin.coinAnimParent->ActiveSelf());
    game.Run(1.0f);
    // The jump must not depend on the coins being visible: 200 + 10 arrives although their parent
    // is hidden.
    EXPECT_EQ(Shown(), "210");
}

TEST_F(Wallet, ShopPanelOpensToPointNineAndASecondOpenCloses) {
    int closed = 0;
    Coin::shopClosed.Add(&closed, [&] { ++closed; });
    coin.ShowShopPanel();
    // Popping is blocked while the shop is open and allowed again as soon as closing begins,
    // before the panel is gone.
    EXPECT_FALSE(GlobalValues.canPop);
    EXPECT_FALSE(GlobalValues.isQuickGameStart);
    game.Run(0.5f);
    GameObject& body = *coin.shopPanel->Child(0);
    EXPECT_NEAR(body.GetTransform().LocalScale().x, 0.9f, 1e-4f);
    // Showing an open shop works as a toggle and starts the close.
    coin.ShowShopPanel();
    EXPECT_EQ(closed, 1) << "raised as the close begins";
    EXPECT_TRUE(GlobalValues.canPop);
    // The panel still counts as shown until its closing animation ends.
    EXPECT_TRUE(coin.ShopPanelShown());
    game.Run(0.4f);
    EXPECT_FALSE(coin.ShopPanelShown());
    // The event must not be raised a second time when the animation finishes.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(game.PlayedCount("Sounds/PanelSoundAudioClip"), 2);
}

TEST_F(Wallet, ShopClosedListenersAreDroppedOnSceneLoad) {
    int closed = 0;
    Coin::shopClosed.Add(&closed, [&] { ++closed; });
    // The scene load clears the listeners, so the close below must not reach the one added above.
    game.OpenToy(0, 0);
    coin.ShowShopPanel();
    coin.HideShopPanel();
    EXPECT_EQ(closed, 0);
}

TEST_F(Wallet, AlertShowsForOneSecond) {
    coin.ShowAlert("No more offers today");
    EXPECT_EQ(coin.alertText->GetComponent<UiText>()->text, "No more offers today");
    // The alert is shown and hidden by its scale: 1 is visible, 0 is hidden.
    EXPECT_EQ(coin.alertText->GetTransform().LocalScale().x, 1.0f);
    game.Run(1.05f);
    EXPECT_EQ(coin.alertText->GetTransform().LocalScale().x, 0.0f);
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

TEST(WalletButtons, CloseButtonClosesTheShop) {
    GameHarness game;
    Coin& coin = *Coin::Instance;
    coin.ShowShopPanel();
    game.Run(0.5f);
    GameObject* close = game.Find("CoinPanel/Panels/ShopPanel/Body/Close");
    ASSERT_NE(close, nullptr);
    // Goes through a real tap, so it also covers the button's wiring and whether it can be
    // reached, which calling HideShopPanel would not.
    ASSERT_TRUE(game.TapObject(*close));
    game.Run(0.4f);
    EXPECT_FALSE(coin.ShopPanelShown());
    EXPECT_TRUE(GlobalValues.canPop);
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

TEST(WalletFlight, CoinsStartWhereTheCallerSaysAndLandOnTheIcon) {
    GameHarness game;
    Coin& coin = *Coin::Instance;
    const glm::vec3 start(200.0f, 400.0f, 0.0f);  // screen pixels, like a button's world position
    coin.AddCoins(10, start, false);
    game.Frame();
    ASSERT_GE(coin.coinAnimParent->ChildCount(), 2u);
    // Child 1 is the first flying coin; one frame in, it is still within its delay and has to
    // stand at the start.
    const glm::vec3 first = coin.coinAnimParent->Child(1)->GetTransform().Position();
    EXPECT_NEAR(first.x, start.x, 1.0f);
    EXPECT_NEAR(first.y, start.y, 1.0f);
    game.Run(0.7f);  // 0.2 s delay and most of the 0.6 s flight
    const glm::vec3 icon = coin.coin->GetTransform().Position();
    const glm::vec3 now = coin.coinAnimParent->Child(1)->GetTransform().Position();
    // The flight ends at 0.8 s and about 0.72 s have passed, so the coin is asked to be near the
    // icon, within 30% of the starting distance, and not on it.
    EXPECT_LT(glm::distance(glm::vec2(now), glm::vec2(icon)), glm::distance(glm::vec2(start), glm::vec2(icon)) * 0.3f);
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

TEST(WalletLimits, PaymentsStopAtTheLargestBalanceAndChargesAtZero) {
    GameHarness game;
    Coin& coin = *Coin::Instance;
    struct Case {
        int start, paid, charged, after;
    };
    // Sums are held within 0 and INT_MAX: INT_MAX - 2 plus 5 would overflow an int and has to stop
    // at the limit, INT_MAX - 5 plus 5 reaches it exactly, and 3 minus 5 ends at 0.
    const Case cases[] = {
        {INT_MAX, 5, 0, INT_MAX},       // a side completed with a full wallet
        {INT_MAX - 2, 5, 0, INT_MAX},
        {INT_MAX - 5, 5, 0, INT_MAX},
        {3, 0, 5, 0},
        {5, 0, 5, 0},
        {0, 0, 5, 0},
        {INT_MAX, 0, 5, INT_MAX - 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " +" + std::to_string(c.paid) + " -" + std::to_string(c.charged));
        // Written straight to the store, behind the wallet's back, so the payment or charge has to
        // start from the saved value and not from one remembered earlier.
        game.Store().SetInt("coinsValue", c.start);
        if (c.paid) coin.AddCoins(c.paid, false);
        if (c.charged) coin.DeductCoins(c.charged);
        EXPECT_EQ(game.Store().GetInt("coinsValue", -1), c.after);
        // Long enough for the coins to land and the count-down to finish, so that the text can be
        // compared as well.
        game.Run(1.5f);
        EXPECT_EQ(coin.coinText->text, std::to_string(c.after));
    }
}

// What a balance row written by an older build, another program or a broken disk may hold.
TEST(WalletSavedBalance, ABalanceTheWalletCannotUseIsReportedOnceAndKeptAsideBeforeItIsWritten) {
    struct Case {
        const char* row;     // kind, value
        int goesOnFrom;
        const char* kept;    // the value as the side table holds it
    };
    // A negative number that fits an int goes on from 0. The others cannot be read as an int
    // balance, 3000000000 being above INT_MAX, and go on from the 200 of a fresh install.
    const Case cases[] = {
        {"0, -2147483644", 0, "-2147483644"},
        {"0, 3000000000", 200, "3000000000"},
        {"2, 'lots'", 200, "lots"},
        {"1, 12.5", 200, "12.5"},
        {"0, 'twelve'", 200, "twelve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        test::TempFolder folder;
        const auto file = folder.Path() / SavedSettings::kFileName;
        { SavedSettings create(folder.Path()); }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Raw SQL is used because SetInt takes an int and could not produce most of these rows.
        // The store was opened and closed once before, so the table exists.
        const std::string insert = std::string("INSERT INTO prefs VALUES('coinsValue', ") + c.row + ")";
        ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        {
            HarnessOptions options;
            options.dataDir = folder.Path();
            GameHarness game(options);
            EXPECT_EQ(Coin::Balance(), c.goesOnFrom);
            EXPECT_EQ(Coin::Instance->coinText->text, std::to_string(c.goesOnFrom));
            Coin::Instance->AddCoins(5, false);
            game.Run(1.5f);
            // The balance is read several times and written once by now, and the complaint still
            // has to appear a single time.
            EXPECT_EQ(game.Log().Count("coins: the saved balance holds"), 1) << game.Log().Text();
            EXPECT_EQ(Coin::Balance(), c.goesOnFrom + 5);
        }
        // Opened again after the block above has destroyed the game, so what is read is what the
        // finished run left on disk.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs_aside WHERE key = 'coinsValue'", -1, &st, nullptr),
                  SQLITE_OK);
        std::vector<std::string> kept;
        while (sqlite3_step(st) == SQLITE_ROW) kept.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        // Comparing the whole list also catches a value set aside twice.
        EXPECT_EQ(kept, std::vector<std::string>{c.kept});
    }
}

TEST(WalletSavedBalance, ASoundBalanceIsNeitherReportedNorKeptAside) {
    test::TempFolder folder;
    {
        SavedSettings store(folder.Path());
        // Zero is a proper balance, to be told apart from a missing one, which would show 200.
        store.SetInt("coinsValue", 0);
    }
    HarnessOptions options;
    options.dataDir = folder.Path();
    GameHarness game(options);
    EXPECT_EQ(Coin::Balance(), 0);
    EXPECT_FALSE(game.Log().Contains("coins:"));
}

}  // namespace
}  // namespace tp
