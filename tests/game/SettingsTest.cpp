// The settings drop-down of the popping scene: switches saved at once, the list popping in,
// the gear's turn, the backdrop, and the same saved values on the home menu.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/store/SavedSettings.h"
#include "game/core/GlobalValues.h"
#include "game/menus/Home.h"
#include "game/menus/Main.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Opens a toy, works the settings list by taps or by its handler, and reads the result from the
// scene's objects, the played sounds and the saved values. A tap on the gear opens or closes the
// list, and each switch writes its own key and shows or hides its off mark. The list entries start
// at scale zero, so simulated time must run after opening before a switch is tapped.
class SettingsTest : public ::testing::Test {
protected:
    GameHarness game;
    // Belongs to the loaded scene, so Enter looks it up again after each load.
    Main* main = nullptr;

    void SetUp() override { Enter(); }
    void Enter() {
        game.OpenToy(0, 0);
        main = game.Find("Canvas/Settings")->GetComponent<Main>();
        ASSERT_NE(main, nullptr);
    }
    void Tap(GameObject& o) { ASSERT_TRUE(game.TapObject(o)) << o.Path(); }
    void OpenList() {
        Tap(*game.Find("Canvas/Settings/Gear"));
        game.Run(1.0f);
    }
    float GearAngle() { return main->icon->GetTransform().LocalEulerAngles().z; }
    GameObject& Switch(const char* name) { return *main->iconList->FindChild(name); }
};

TEST_F(SettingsTest, AFreshInstallShowsNoOffMark) {
    EXPECT_FALSE(main->MusicOff->ActiveSelf());
    EXPECT_FALSE(main->SoundOff->ActiveSelf());
    EXPECT_FALSE(main->VibrationOffs->ActiveSelf());
    EXPECT_FALSE(main->iconList->ActiveSelf());
}

// At 0.15 s the first entry leads, the second has begun and the third, due at 0.2 s, is still at
// zero, so the order of the pop-in shows in the three scales.
TEST_F(SettingsTest, TheListPopsInOneAfterAnotherAndClosesAtOnce) {
    game.Audio().ClearPlayed();
    Tap(*game.Find("Canvas/Settings/Gear"));
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 1);
    EXPECT_TRUE(main->iconList->ActiveSelf());
    EXPECT_TRUE(main->backgroundSettingButton->ActiveSelf());
    game.Run(0.15f);
    const float music = Switch("Music").GetTransform().LocalScale().x;
    const float sound = Switch("Sound").GetTransform().LocalScale().x;
    const float vibration = Switch("Vibration").GetTransform().LocalScale().x;
    EXPECT_GT(music, sound);
    EXPECT_GT(sound, 0.0f);
    EXPECT_FLOAT_EQ(vibration, 0.0f) << "its turn comes 0.2 s after the first";
    game.Run(1.0f);
    // The gear rests at 0 degrees and turns to 30 as the list opens.
    EXPECT_NEAR(GearAngle(), 30.0f, 0.5f);
    EXPECT_FLOAT_EQ(Switch("Vibration").GetTransform().LocalScale().x, 1.0f);

    Tap(*game.Find("Canvas/Settings/Gear"));
    // Checked before any more time is run: the list vanishes at once, while the gear still needs
    // time to turn back.
    EXPECT_FALSE(main->iconList->ActiveSelf());
    EXPECT_FALSE(main->backgroundSettingButton->ActiveSelf());
    EXPECT_FLOAT_EQ(Switch("Music").GetTransform().LocalScale().x, 0.0f);
    game.Run(1.1f);
    EXPECT_NEAR(GearAngle(), 0.0f, 0.5f) << "back to rest after an open-and-close pair";
}

TEST_F(SettingsTest, TheBackdropClosesAnOpenListAndLeavesAClosedOneAlone) {
    OpenList();
    // Opening the list has already clicked, so the log is emptied to show that the backdrop closes
    // without a sound.
    game.Audio().ClearPlayed();
    main->closeSettingPanel();  // the backdrop
    EXPECT_FALSE(main->iconList->ActiveSelf());
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 0);
    game.Run(1.1f);
    const float rest = GearAngle();
    // A second close must change nothing; if it toggled, the gear would turn away from its resting
    // angle.
    main->closeSettingPanel();
    game.Run(1.1f);
    EXPECT_NEAR(GearAngle(), rest, 1e-3f);
}

// The settings start switched on, so one tap on each must store 0 and show its off mark.
TEST_F(SettingsTest, EachSwitchFlipsAndSavesItsSetting) {
    struct Case {
        const char* name;
        const char* key;
    };
    OpenList();
    for (const Case c : {Case{"Music", "IsMusicOn"}, Case{"Sound", "IsSoundOn"}, Case{"Vibration", "IsVibrationOn"}}) {
        SCOPED_TRACE(c.name);
        Tap(Switch(c.name));
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(game.Store().GetInt(c.key, -1), 0);
        EXPECT_TRUE(Switch(c.name).FindChild("Off")->ActiveSelf());
    }
    EXPECT_FALSE(GlobalValues.IsVibrationOn());
    // A second tap brings the setting back, which shows that the switch flips and does not merely
    // turn off.
    Tap(Switch("Vibration"));
    EXPECT_TRUE(GlobalValues.IsVibrationOn());
    EXPECT_FALSE(Switch("Vibration").FindChild("Off")->ActiveSelf());
}

TEST_F(SettingsTest, SettingsChangedHereShowOnTheNextVisitAndOnTheHomeMenu) {
    OpenList();
    Tap(Switch("Sound"));
    Tap(Switch("Music"));
    // Loads the toy scene anew, so the marks checked next come from the saved values and not from
    // the taps.
    Enter();
    EXPECT_TRUE(main->SoundOff->ActiveSelf());
    EXPECT_TRUE(main->MusicOff->ActiveSelf());
    game.LoadScene("Home");
    game.Frame();
    // The two home indicators work in opposite senses: with both settings off, the music one is
    // shown and the sound one is hidden.
    EXPECT_FALSE(Home::instance->muteSoundSprite->ActiveSelf()) << "the home's sound indicator shows sound on only";
    EXPECT_TRUE(Home::instance->muteMusicSprite->ActiveSelf());
}

}  // namespace
}  // namespace tp
