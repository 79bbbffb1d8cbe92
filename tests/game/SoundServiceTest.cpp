// The sound service: pooled pops, the click volume carry-over, switches, vibration.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/store/SavedSettings.h"
#include "game/core/GameBoot.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Calls the sound service directly and reads what happened from the log of played sounds and from
// the sources themselves. Pops draw on a pool of sources and are dropped when none is free, while
// clicks share one source whose volume other sounds change. The switches are read from the store,
// so the tests write them before the step that reads them.
TEST(SoundService, PooledPopIsSilentWhenEverySourcePlays) {
    GameHarness game;
    MusicManager& m = *MusicManager::controller;
    const size_t pool = m.popSource.size();
    ASSERT_GE(pool, 2u);
    for (size_t i = 0; i < pool; ++i) m.popSound();
    for (const auto& s : m.popSource) EXPECT_TRUE(s->IsPlaying());
    // A source that was restarted would fall back towards zero, so its time must not drop below
    // this.
    const double before = m.popSource[0]->PlaybackTime();
    game.Audio().ClearPlayed();
    m.popnewSound();
    EXPECT_TRUE(game.Audio().Played().empty()) << "no free source: the pop is dropped";
    EXPECT_GE(m.popSource[0]->PlaybackTime(), before) << "nothing playing was cut short";
    game.Run(2.0f);  // the pops end
    m.popnewSound();
    EXPECT_EQ(game.Audio().Played().size(), 1u);
}

TEST(SoundService, VolumeRangesAndClipChoice) {
    GameHarness game;
    MusicManager& m = *MusicManager::controller;
    // Volumes and clips vary from call to call, so many rounds are played to cover the ranges.
    for (int i = 0; i < 200; ++i) {
        m.popSound();
        m.popnewSound();
        m.simpleDimpleSound();
        // Frees the sources for the next round; otherwise later pops would be dropped and the
        // count below would fall short.
        for (const auto& s : m.popSource) s->Stop();
    }
    for (const PlayRecord& r : game.Audio().Played()) {
        if (r.clip.find("popClips") == std::string::npos) continue;  // the music started meanwhile
        // The dot keeps this to the clip named 0 alone. Its plays fall into two quiet ranges, and
        // the other pop clips play near full volume.
        if (r.clip.rfind("Sounds/popClips/0.", 0) == 0) {
            EXPECT_TRUE((r.volume >= 0.15f && r.volume <= 0.25f) || (r.volume >= 0.3f && r.volume <= 0.65f)) << r.volume;
        } else {
            EXPECT_GE(r.volume, 0.95f);
            EXPECT_LE(r.volume, 1.0f);
        }
    }
    // popnewSound and simpleDimpleSound each play this clip once in each of the 200 rounds, which
    // makes 400; a single popSound choosing it would raise the count.
    EXPECT_EQ(game.PlayedCount("Sounds/popClips/0"), 400) << "popSound never picks the soft pop";
}

// The first click keeps the source's own volume, the one after the panel sound plays at 0.7 and
// the one after the coin at 0.6.
TEST(SoundService, ClickPlaysAtTheVolumeOfTheLastPanelSpinOrCoin) {
    GameHarness game;
    MusicManager& m = *MusicManager::controller;
    const float templateVolume = m.clickSource->Volume();
    m.click();
    m.panelSound();
    m.click();
    m.coinSound();
    m.click();
    EXPECT_EQ(game.PlayedVolumes("Sounds/clickSoundAudioClip"), (std::vector<float>{templateVolume, 0.7f, 0.6f}));
    EXPECT_EQ(game.PlayedVolumes("Sounds/PanelSoundAudioClip"), (std::vector<float>{0.7f}));
}

TEST(SoundService, SavedSwitchesApplyAtStart) {
    struct Case {
        int music, sound;
    };
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
        HarnessOptions options;
        // The sound objects are held back until the switches are stored, because the saved values
        // are applied as they start.
        options.createPersistentObjects = false;
        GameHarness game(options);
        game.Store().SetInt("IsMusicOn", c.music);
        game.Store().SetInt("IsSoundOn", c.sound);
        CreatePersistentObjects();
        game.Frame();
        MusicManager& m = *MusicManager::controller;
        // Music follows its own switch, while the click, pop and completion sources all follow the
        // sound switch.
        EXPECT_EQ(m.backgroundSource->Mute(), c.music == 0);
        EXPECT_EQ(m.clickSource->Mute(), c.sound == 0);
        EXPECT_EQ(m.popSource.back()->Mute(), c.sound == 0);
        EXPECT_EQ(m.completionSource->Mute(), c.sound == 0);
        EXPECT_TRUE(m.backgroundSource->IsPlaying()) << "the music plays, muted or not";
    }
}

// Only a stored 1 vibrates; 2 and -1 count as off, so the test is for exactly one and not for any
// value but zero.
TEST(SoundService, VibrationOnlyWhenTheSwitchHoldsOne) {
    for (const int stored : {1, 0, 2, -1}) {
        GameHarness game;
        game.Store().SetInt("IsVibrationOn", stored);
        MusicManager::controller->Vibration();
        EXPECT_EQ(game.Platform().haptics.softImpacts, stored == 1 ? 1 : 0) << stored;
    }
    // Nothing is stored in a new harness, and a missing key reads as on.
    GameHarness fresh;
    EXPECT_TRUE(GlobalValues.IsVibrationOn());
}

}  // namespace
}  // namespace tp
