// The home menu: start-up duties, its entries, panels, tabs and the back key.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scenes.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiImage.h"
#include "game/core/GlobalValues.h"
#include "game/economy/Coin.h"
#include "game/menus/Home.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// There is no SetUp that loads home, so a test can look at the state before it or fill the store
// that the first start reads; StartHome then has to come before home() or Tap is used. Waiting
// with Run after a tap lets panel tweens end before the result is read.
class HomeTest : public ::testing::Test {
protected:
    GameHarness game{ThroughHome()};

    void StartHome() {
        game.LoadScene("Home");
        game.Frame();
    }
    Home& home() { return *Home::instance; }
    // Needs the object and all its parents to be active. A missing object counts as hidden too, so
    // a false result alone does not prove that the path is right.
    bool Shown(const char* path) {
        const GameObject* o = game.Find(path);
        return o && o->ActiveInHierarchy();
    }
    void Tap(const char* path) {
        GameObject* o = game.Find(path);
        ASSERT_NE(o, nullptr) << path;
        // These assertions leave only this helper; the test that called it goes on.
        ASSERT_TRUE(game.TapObject(*o)) << path << " is not on screen";
    }
};

TEST_F(HomeTest, FirstStartCreatesTheSoundServiceAndWalletOnceForTheRun) {
    EXPECT_TRUE(game.FindAll("Music").empty()) << "nothing before the home menu";
    StartHome();
    EXPECT_EQ(game.FindAll("Music").size(), 1u);
    EXPECT_EQ(game.FindAll("CoinPanel").size(), 1u);
    EXPECT_TRUE(GlobalValues.isScriptPrefabInstantiated);
    EXPECT_EQ(GlobalValues.appUrls.size(), 32u) << "the configured promoted apps";
    EXPECT_EQ(game.Platform().analytics.Initialized(), true);

    Tap("Canvas/HomePanel/PlayBtn");
    game.Frame();
    ASSERT_EQ(game.GetEngine().GetScenes().Active().name, "Gallery");
    // A second home start in the same run: the service and the wallet have outlived the scene
    // change and must be found instead of made again.
    game.LoadScene("Home");
    game.Frame();
    EXPECT_EQ(game.FindAll("Music").size(), 1u) << "returning home creates nothing again";
    EXPECT_EQ(game.FindAll("CoinPanel").size(), 1u);
    EXPECT_EQ(Coin::Balance(), 200);
}

TEST_F(HomeTest, AChangedVersionMarksEveryMiniGameNew) {
    struct Case {
        const char* saved;  // nullptr: a first start
        bool marked;
    };
    for (const Case c : {Case{nullptr, true}, Case{"0.9.1", true}, Case{"1.0.0", false}}) {
        SCOPED_TRACE(c.saved ? c.saved : "first start");
        // A harness of its own per case gives each a fresh store; the fixture's game never loads
        // home here.
        GameHarness run{ThroughHome()};
        if (c.saved) run.Store().SetString("GameVersion", c.saved);
        run.LoadScene("Home");
        for (int n = 0; n < 9; ++n)
            EXPECT_EQ(run.Store().HasKey("MiniGame-" + std::to_string(n)), c.marked) << n;
        // All three cases end with the running version saved, so that the next start marks
        // nothing.
        EXPECT_EQ(run.Store().GetString("GameVersion", ""), "1.0.0");
    }
}

TEST_F(HomeTest, TheSameVersionKeepsBadgesThatWereOpened) {
    StartHome();
    // Stands for a badge the player has opened, which removes its key.
    game.Store().DeleteKey("MiniGame-4");
    game.LoadScene("Gallery");
    game.LoadScene("Home");
    EXPECT_FALSE(game.Store().HasKey("MiniGame-4")) << "a second start with the same version changes nothing";
    // The neighbour's key shows that the first start did mark the games, so the missing one is the
    // deleted one.
    EXPECT_TRUE(game.Store().HasKey("MiniGame-5"));
}

TEST_F(HomeTest, BackKeyClosesTheShopThenThePanelThenOpensTheExitPanel) {
    StartHome();
    Coin& coin = *Coin::Instance;

    // Shop open: the back key closes the shop only
    Tap("Canvas/HomePanel/LowerBar/ShopTab");
    game.Run(0.5f);
    ASSERT_TRUE(coin.ShopPanelShown());
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    EXPECT_FALSE(coin.ShopPanelShown());
    EXPECT_FALSE(Shown("Canvas/ExitPanel"));

    // Settings open: the back key closes settings
    Tap("Canvas/HomePanel/LowerBar/SettingsTab");
    game.Run(0.5f);
    ASSERT_TRUE(Shown("Canvas/SettingPanel"));
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
    EXPECT_TRUE(Shown("Canvas/HomePanel"));
    // Closing a panel and opening the exit panel must not both happen on one press.
    EXPECT_FALSE(Shown("Canvas/ExitPanel"));

    // Nothing open: the exit panel opens; in it, the back key closes it
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    EXPECT_TRUE(Shown("Canvas/ExitPanel"));
    EXPECT_EQ(home().CurrentSelectedObj.Get(), home().exitPanel.Get());
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    EXPECT_FALSE(Shown("Canvas/ExitPanel"));
    EXPECT_EQ(game.Platform().application.quitCount, 0);
}

TEST_F(HomeTest, ExitYesQuitsAndNoStays) {
    StartHome();
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    Tap("Canvas/ExitPanel/Body/NoBtn");
    game.Run(0.5f);
    EXPECT_FALSE(Shown("Canvas/ExitPanel"));
    EXPECT_EQ(game.Platform().application.quitCount, 0);
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    Tap("Canvas/ExitPanel/Body/YesBtn");
    // The platform here counts quit requests and the test goes on running, so exactly one is
    // expected.
    EXPECT_EQ(game.Platform().application.quitCount, 1);
}

TEST_F(HomeTest, ToggleMusicTwiceReturnsToTheFirstState) {
    StartHome();
    Tap("Canvas/HomePanel/LowerBar/SettingsTab");
    game.Run(0.5f);
    const char* button = "Canvas/SettingPanel/Body/MusicBtn";
    EXPECT_FALSE(Shown("Canvas/SettingPanel/Body/MusicBtn/Off"));
    Tap(button);
    // The -1 default tells a missing key from a saved 0.
    EXPECT_EQ(game.Store().GetInt("IsMusicOn", -1), 0);
    EXPECT_TRUE(Shown("Canvas/SettingPanel/Body/MusicBtn/Off"));
    Tap(button);
    EXPECT_EQ(game.Store().GetInt("IsMusicOn", -1), 1);
    EXPECT_FALSE(Shown("Canvas/SettingPanel/Body/MusicBtn/Off"));
}

TEST_F(HomeTest, SoundSwitchSavesAndTheIndicatorsFollowTheSavedValues) {
    game.Store().SetInt("IsSoundOn", 0);
    game.Store().SetInt("IsMusicOn", 0);
    StartHome();
    // The two indicators have opposite senses: the sound sprite is shown while sound is on, the
    // music sprite while music is off. With both values saved as 0, one is hidden and the other
    // shown.
    EXPECT_FALSE(home().muteSoundSprite->ActiveSelf()) << "sound off: its indicator hidden";
    EXPECT_TRUE(home().muteMusicSprite->ActiveSelf()) << "music off: its mark shown";
    Tap("Canvas/HomePanel/LowerBar/SettingsTab");
    game.Run(0.5f);
    Tap("Canvas/SettingPanel/Body/SoundBtn");
    EXPECT_EQ(game.Store().GetInt("IsSoundOn", -1), 1);
    EXPECT_TRUE(home().muteSoundSprite->ActiveSelf());
}

TEST_F(HomeTest, PlayAndMiniGamesOpenTheGalleryOnTheirList) {
    struct Case {
        const char* button;
        bool miniGames;
    };
    for (const Case c : {Case{"Canvas/HomePanel/PlayBtn", false}, Case{"Canvas/HomePanel/MiniGamesBtn", true}}) {
        SCOPED_TRACE(c.button);
        // Globals outlive a scene load, so each pass sets its own start. 0.3 stands for a list
        // left part way down, and the tap must put it back to 1, the top.
        GlobalValues.isMiniGame = false;
        GlobalValues.CategoryScrollValue = 0.3f;
        StartHome();
        game.Audio().ClearPlayed();
        Tap(c.button);
        game.Frame();
        EXPECT_EQ(game.GetEngine().GetScenes().Active().name, "Gallery");
        EXPECT_EQ(GlobalValues.isMiniGame, c.miniGames);
        EXPECT_FLOAT_EQ(GlobalValues.CategoryScrollValue, 1.0f);
        EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 1);
    }
}

TEST_F(HomeTest, TabsHighlightThePressedOneAndHomeAgainOnClose) {
    StartHome();
    const auto active = [&](const char* tab) {
        return game.Find(tab)->GetComponent<UiImage>()->sprite.name == "UI/TabActive";
    };
    EXPECT_TRUE(active("Canvas/HomePanel/LowerBar/HomeTab"));
    Tap("Canvas/HomePanel/LowerBar/SettingsTab");
    game.Run(0.5f);
    EXPECT_TRUE(active("Canvas/HomePanel/LowerBar/SettingsTab"));
    EXPECT_FALSE(active("Canvas/HomePanel/LowerBar/HomeTab"));
    // The icon of the lit tab rises 50 units in its tab and the one left sinks back to 0; half a
    // second covers both moves.
    EXPECT_NEAR(game.Find("Canvas/HomePanel/LowerBar/SettingsTab/Icon")->GetTransform().LocalPosition().y, 50.0f, 0.5f);
    EXPECT_NEAR(game.Find("Canvas/HomePanel/LowerBar/HomeTab/Icon")->GetTransform().LocalPosition().y, 0.0f, 0.5f);
    Tap("Canvas/SettingPanel/Body/CloseBtn");
    game.Run(0.5f);
    EXPECT_TRUE(active("Canvas/HomePanel/LowerBar/HomeTab"));
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));

    // The shop: its tab while open, home again as it closes
    Tap("Canvas/HomePanel/LowerBar/ShopTab");
    game.Run(0.5f);
    EXPECT_TRUE(active("Canvas/HomePanel/LowerBar/ShopTab"));
    // Closed through the wallet rather than through the home menu, so home has to learn of it and
    // light its own tab.
    Coin::Instance->HideShopPanel();
    game.Run(0.5f);
    EXPECT_TRUE(active("Canvas/HomePanel/LowerBar/HomeTab"));
}

// The lit tab's icon stands raised from the first frame, where a tab change would put it.
TEST_F(HomeTest, TheHomeTabsIconStandsRaisedFromTheStart) {
    StartHome();
    game.Frame();
    const auto iconAboveTab = [&](const char* tab) {
        const auto icon = game.ScreenPosition(*game.Find(std::string(tab) + "/Icon"));
        const auto button = game.ScreenPosition(*game.Find(tab));
        // -1000 stands for a missing screen position; it fails the near-zero and above-10 checks
        // below instead of reading an empty value.
        return icon && button ? icon->y - button->y : -1000.0f;
    };
    // Measured before any tab change and compared at the end with the height a real change gives,
    // so the test needs no exact offset.
    const float atStart = iconAboveTab("Canvas/HomePanel/LowerBar/HomeTab");
    EXPECT_NEAR(iconAboveTab("Canvas/HomePanel/LowerBar/ShopTab"), 0.0f, 0.5f);
    Tap("Canvas/HomePanel/LowerBar/SettingsTab");
    game.Run(0.5f);
    Tap("Canvas/SettingPanel/Body/CloseBtn");
    game.Run(0.5f);
    const float afterAChange = iconAboveTab("Canvas/HomePanel/LowerBar/HomeTab");
    EXPECT_GT(afterAChange, 10.0f);
    EXPECT_NEAR(atStart, afterAChange, 0.5f) << "the icon sat low until the first tab change";
}

TEST_F(HomeTest, RoundEntriesScaleInOneAfterAnother) {
    StartHome();
    GameObject& bar = *game.Find("Canvas/HomePanel/LowerBar2");
    // Place p starts after p times 0.1 s. At 0.25 s place 0 is nearly full size, while a last
    // entry at place 3 or later has not begun and is still exactly 0.
    game.Run(0.25f);
    const float first = bar.Child(0)->GetTransform().LocalScale().x;
    const float last = bar.Child(bar.ChildCount() - 1)->GetTransform().LocalScale().x;
    EXPECT_GT(first, 0.9f);
    EXPECT_FLOAT_EQ(last, 0.0f) << "the last one starts 0.1 s per place later";
    game.Run(1.0f);
    for (size_t i = 0; i < bar.ChildCount(); ++i) EXPECT_FLOAT_EQ(bar.Child(i)->GetTransform().LocalScale().x, 1.0f) << i;
}

TEST_F(HomeTest, PanelsOpenWithTheirBounceAndPanelSound) {
    StartHome();
    game.Run(1.0f);  // the round entries scale in one after another
    game.Audio().ClearPlayed();
    Tap("Canvas/HomePanel/LowerBar2/MissionsBtn");
    EXPECT_TRUE(Shown("Canvas/MissionPanel"));
    EXPECT_EQ(game.PlayedCount("Sounds/PanelSoundAudioClip"), 1);
    // Read right after the tap, while the body is still growing; 0.4 s later it has to be at full
    // size.
    EXPECT_LT(game.Find("Canvas/MissionPanel/Body")->GetTransform().LocalScale().x, 0.9f);
    game.Run(0.4f);
    EXPECT_NEAR(game.Find("Canvas/MissionPanel/Body")->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NE(game.Find("Canvas/MissionPanel/Body/List/MissionList"), nullptr) << "the mission list sits inside";
    Tap("Canvas/MissionPanel/Body/CloseBtn");
    game.Run(0.4f);
    EXPECT_FALSE(Shown("Canvas/MissionPanel"));
}

TEST_F(HomeTest, LikeAndRateOpenTheirLinksAndShareRegistersNoReward) {
    StartHome();
    game.Run(1.0f);
    Tap("Canvas/HomePanel/LowerBar2/LikeBtn");
    Tap("Canvas/HomePanel/LowerBar2/RateBtn");
    // Checked before indexing, as both links are read by position: Like first, then Rate.
    ASSERT_EQ(game.Platform().application.opened.size(), 2u);
    EXPECT_NE(game.Platform().application.opened[0].find("tinselpop"), std::string::npos);
    EXPECT_NE(game.Platform().application.opened[1].find("org.tinselpop.game"), std::string::npos);
    Tap("Canvas/HomePanel/LowerBar2/ShareBtn");
    // Two seconds give a late reward time to arrive; the balance must still be the starting 200.
    game.Run(2.0f);
    EXPECT_EQ(Coin::Balance(), 200);
}

}  // namespace
}  // namespace tp
