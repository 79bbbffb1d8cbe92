// The home menu's layout as laid out on screen: parts of a panel that must stand apart do, the
// wheel's rim sits on its wedges, and the readiness strip tells when the gift and the wheel are ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/GameClock.h"
#include "game/economy/Coin.h"
#include "game/economy/DailyReward.h"
#include "game/menus/Home.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

using namespace std::chrono_literals;

// An upright box in screen units with y growing upward, so lo is the bottom left corner. The tests
// compare boxes as they end up on screen, not the rectangles as authored.
struct Box {
    glm::vec2 lo{0.0f}, hi{0.0f};
    // Slack forgives a shared strip of up to one unit on either axis. Spans 0 to 100 and 99.5 to
    // 200 stay apart, as 99.5 + 1 is not below 100; a start of 98 would overlap, if the heights do
    // too.
    bool Overlaps(const Box& o, float slack = 1.0f) const {
        return lo.x + slack < o.hi.x && o.lo.x + slack < hi.x && lo.y + slack < o.hi.y && o.lo.y + slack < hi.y;
    }
    // Here the slack loosens the test the other way: a part may stick out by up to one unit per
    // side.
    bool Inside(const Box& o, float slack = 1.0f) const {
        return lo.x >= o.lo.x - slack && lo.y >= o.lo.y - slack && hi.x <= o.hi.x + slack && hi.y <= o.hi.y + slack;
    }
    glm::vec2 Center() const { return (lo + hi) * 0.5f; }
    glm::vec2 Size() const { return hi - lo; }
};

// Each test waits a second of game time after the home menu loads, so that the entrance tweens are
// over and boxes are measured at rest. The game clock is pinned before that load, because the
// readiness strip counts from it.
class HomeLayoutTest : public ::testing::Test {
protected:
    GameHarness game{ThroughHome()};

    void SetUp() override {
        GameClock::Set(*GameClock::Parse("2026-12-20T10:00:00"));
        Visit();
    }
    void Visit() {
        game.LoadScene("Home");
        game.Run(1.0f);  // the round entries scale in
    }
    Home& home() { return *Home::instance; }
    Box BoxOf(const char* path) {
        const GameObject* o = game.Find(path);
        // Not an assertion, since those need a void function. The zero box returned afterwards
        // lets the test run on without a null access.
        EXPECT_NE(o, nullptr) << path;
        return o ? BoxOf(*o) : Box{};
    }
    static Box BoxOf(const GameObject& o) {
        const UiRect* rect = o.GetComponent<UiRect>();
        if (!rect) return {};
        // Starts inside out, so the first corner replaces both ends.
        Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const glm::vec2 c : rect->ScreenCorners()) {
            box.lo = glm::min(box.lo, c);
            box.hi = glm::max(box.hi, c);
        }
        return box;
    }
    void Open(void (Home::*open)()) {
        (home().*open)();
        game.Run(1.0f);  // the panel's opening tween ends
    }
};

TEST_F(HomeLayoutTest, TheMenusEntriesStandApart) {
    const std::vector<const char*> parts = {
        "Canvas/HomePanel/ExitBtn",         "Canvas/HomePanel/Title",
        "Canvas/HomePanel/PlayBtn",         "Canvas/HomePanel/MiniGamesBtn",
        "Canvas/HomePanel/Readiness/DailyStatus", "Canvas/HomePanel/Readiness/SpinStatus",
        "Canvas/HomePanel/LowerBar2/MissionsBtn", "Canvas/HomePanel/LowerBar2/ShareBtn",
        "Canvas/HomePanel/LowerBar2/MissionsBtn/Caption", "Canvas/HomePanel/LowerBar",
    };
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            // A plain text prefix, which makes the order of the list matter: a piece must follow
            // its parent, and LowerBar has to stay last, since LowerBar2/MissionsBtn begins with
            // it and the pair would be skipped if LowerBar came first.
            if (std::string(parts[j]).starts_with(parts[i])) continue;  // a part and its own piece
            EXPECT_FALSE(BoxOf(parts[i]).Overlaps(BoxOf(parts[j]))) << parts[i] << " covers " << parts[j];
        }
}

TEST_F(HomeLayoutTest, TheLikeEntryHasItsOwnIcon) {
    const auto sprite = [&](const char* path) { return game.Find(path)->GetComponent<UiImage>()->sprite.name; };
    EXPECT_NE(sprite("Canvas/HomePanel/LowerBar2/LikeBtn/Icon"), sprite("Canvas/HomePanel/LowerBar/HomeTab/Icon"));
    EXPECT_EQ(sprite("Canvas/HomePanel/LowerBar2/LikeBtn/Icon"), "UI/Like");
}

// Every card of the week: its day, prize, amount and claim control (or mark) keep apart inside it.
TEST_F(HomeLayoutTest, DailyRewardCardsKeepTheirPartsApart) {
    Open(&Home::ShowRewardPanel);
    for (int d = 1; d <= 7; ++d) {
        const std::string card = "Canvas/ClaimRewardPanel/Body/Days/Day" + std::to_string(d);
        const Box cardBox = BoxOf(card.c_str());
        std::vector<std::string> parts = {card + "/Day", card + "/Coin", card + "/Amount"};
        for (const char* state : {"/Claimed", "/Claim", "/Locked"})
            if (game.Find(card + state)->ActiveSelf()) parts.push_back(card + state);
        // Three fixed parts and one state make 4; two states at once would give 5 and none 3.
        ASSERT_EQ(parts.size(), 4u) << card << " shows exactly one of its claim states";
        for (size_t i = 0; i < parts.size(); ++i) {
            const Box a = BoxOf(parts[i].c_str());
            EXPECT_TRUE(a.Inside(cardBox)) << parts[i] << " leaves its card";
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(a.Overlaps(BoxOf(parts[j].c_str()))) << parts[i] << " covers " << parts[j];
        }
    }
    // Day 7 is the week's big prize: a wider card than any other day's
    const float seventh = BoxOf("Canvas/ClaimRewardPanel/Body/Days/Day7").Size().x;
    for (int d = 1; d <= 6; ++d)
        EXPECT_GT(seventh, BoxOf(("Canvas/ClaimRewardPanel/Body/Days/Day" + std::to_string(d)).c_str()).Size().x + 10.0f);
}

TEST_F(HomeLayoutTest, TheWheelsRimSitsOnItsWedgesAndTheHintClearsTheButton) {
    Open(&Home::ShowSpinnerPanel);
    const Box band = BoxOf("Canvas/SpinWheelPanel/Body/Rim/Band");
    const Box wheel = BoxOf("Canvas/SpinWheelPanel/Body/Rim/Wheel");
    // Equal centres first, then equal width and height: neither shifted nor stretched against the
    // wheel.
    EXPECT_NEAR(band.Center().x, wheel.Center().x, 0.5f);
    EXPECT_NEAR(band.Center().y, wheel.Center().y, 0.5f);
    EXPECT_NEAR(band.Size().x, band.Size().y, 0.5f) << "a round rim";
    const Box hint = BoxOf("Canvas/SpinWheelPanel/Body/TapHere");
    EXPECT_FALSE(hint.Overlaps(BoxOf("Canvas/SpinWheelPanel/Body/SpinBtn")));
    EXPECT_FALSE(hint.Overlaps(band));
    EXPECT_FALSE(BoxOf("Canvas/SpinWheelPanel/Body/SpinBtn").Overlaps(band));
    EXPECT_TRUE(BoxOf("Canvas/SpinWheelPanel/Body/SpinBtn").Inside(BoxOf("Canvas/SpinWheelPanel/Body")));
    const Box back = BoxOf("Canvas/SpinWheelPanel/Body/BackBtn");
    EXPECT_FALSE(back.Overlaps(BoxOf("Canvas/SpinWheelPanel/Body/Title"))) << "the back button sits under the ribbon";
    EXPECT_FALSE(back.Overlaps(band));
    EXPECT_TRUE(back.Inside(BoxOf("Canvas/SpinWheelPanel/Body")));
}

TEST_F(HomeLayoutTest, SettingsAndMissionsFillTheirPanels) {
    // The last control of each panel ends in its lower part, not half way down
    struct Case {
        // Null for the settings panel, whose opener takes the pressed button and so does not fit
        // this pointer type.
        void (Home::*open)();
        const char* body;
        const char* last;
    };
    for (const Case c : {Case{&Home::OpenMissionPanel, "Canvas/MissionPanel/Body", "Canvas/MissionPanel/Body/List"},
                         Case{nullptr, "Canvas/SettingPanel/Body", "Canvas/SettingPanel/Body/SoundBtn"}}) {
        if (c.open) Open(c.open);
        else {
            home().setting(*home().homeBtn);
            game.Run(1.0f);
        }
        const Box body = BoxOf(c.body);
        const Box last = BoxOf(c.last);
        // With y upward, this is the gap below the last control. In a body 1000 units high it has
        // to be under 200.
        EXPECT_LT(last.lo.y - body.lo.y, 0.2f * body.Size().y) << c.body << " stands half empty";
        EXPECT_TRUE(last.Inside(body)) << c.last;
    }
}

// The free coins panel: its ribbon, its close cross, each offer row and the links keep apart, and
// all of them but the ribbon (which straddles the top edge) lie inside the panel.
TEST_F(HomeLayoutTest, TheFreeCoinsPanelsPartsStandApart) {
    // The shop belongs to the wallet's own CoinPanel, outside Canvas, so it opens through Coin and
    // not through the Open helper.
    Coin::Instance->ShowShopPanel();
    game.Run(1.0f);
    const std::string body = "CoinPanel/Panels/ShopPanel/Body";
    const std::vector<std::string> parts = {body + "/Title", body + "/Close", body + "/Offers/WatchAd",
                                            body + "/Offers/Invite", body + "/Offers/SocialInvite",
                                            body + "/Offers/Download", body + "/Offers/Links"};
    const Box bodyBox = BoxOf(body.c_str());
    for (size_t i = 0; i < parts.size(); ++i) {
        const Box a = BoxOf(parts[i].c_str());
        // Index 0 is the ribbon, so Title must stay first in the list. It is still compared with
        // the others for overlap.
        if (i > 0) {
            EXPECT_TRUE(a.Inside(bodyBox)) << parts[i] << " leaves the panel";
        }
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(a.Overlaps(BoxOf(parts[j].c_str()))) << parts[i] << " covers " << parts[j];
    }
    EXPECT_GT(BoxOf((body + "/Title").c_str()).hi.y, bodyBox.hi.y) << "the ribbon crowns the panel";
}

TEST_F(HomeLayoutTest, TimeLeftReadsAsAClock) {
    struct Case {
        std::chrono::seconds left;
        const char* shown;
    };
    // Below one hour the form is minutes and two-digit seconds; from 3600 s on, hours come first
    // and minutes get two digits as well. 6 h less 1 s is 21599 s, or 5 h, 59 min and 59 s. Time
    // already past reads as zero.
    for (const Case c : {Case{0s, "0:00"}, Case{59s, "0:59"}, Case{61s, "1:01"}, Case{3599s, "59:59"},
                         Case{3600s, "1:00:00"}, Case{6h - 1s, "5:59:59"}, Case{-5s, "0:00"}})
        EXPECT_EQ(Home::TimeLeft(c.left), c.shown) << c.left.count();
}

TEST_F(HomeLayoutTest, TheReadinessStripShowsWhenTheGiftAndTheWheelAreReady) {
    const auto daily = [&] { return home().dailyStatus->text; };
    const auto spin = [&] { return home().spinStatus->text; };
    EXPECT_EQ(daily(), "Ready!") << "a first start may claim day 1";
    EXPECT_EQ(spin(), "Ready!");

    // Claim today's gift: the strip counts down to midnight (14 hours from 10:00)
    Open(&Home::ShowRewardPanel);
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/ClaimRewardPanel/Body/Days/Day1/Claim")));
    game.Run(0.2f);
    EXPECT_EQ(daily(), "14:00:00");

    // Spin: six hours to wait, and the entry turns ready by itself when they are over
    home().closeRewardPanel();
    game.Run(1.0f);
    Open(&Home::ShowSpinnerPanel);
    home().SpinWheel();
    // Long enough for the wheel to stop. Running frames does not move the game clock: after these
    // seconds the strip still shows the full 6:00:00, and only Advance shortens it.
    game.Run(12.0f);
    EXPECT_EQ(spin(), "6:00:00");
    // 2 h 30 min: the wheel goes from 6:00 to 3:30 and the gift from 14:00 to 11:30.
    GameClock::Advance(std::chrono::seconds(2 * 3600 + 30 * 60));
    // The strip is refreshed by running frames, so a short run must follow each Advance.
    game.Run(0.1f);
    EXPECT_EQ(spin(), "3:30:00");
    EXPECT_EQ(daily(), "11:30:00");
    // 6 h 30 min in all since the spin, past the six hours.
    GameClock::Advance(std::chrono::seconds(4 * 3600));
    game.Run(0.1f);
    EXPECT_EQ(spin(), "Ready!");
    EXPECT_TRUE(home().spinWheelPanelBtn->Child(1)->ActiveSelf()) << "the entry shows its ready look";
    EXPECT_FALSE(home().spinWheelPanelBtn->Child(0)->ActiveSelf());
    // 14 h 30 min in all from 10:00, which is 00:30 on the next day.
    GameClock::Advance(std::chrono::seconds(8 * 3600));
    game.Run(0.1f);
    EXPECT_EQ(daily(), "Ready!") << "past midnight the next day may be claimed";
}

}  // namespace
}  // namespace tp
