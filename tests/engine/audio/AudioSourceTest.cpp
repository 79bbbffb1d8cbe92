// Sources on the silent clock: playing follows clip lengths in game time; volume, mute, loop,
// restarts, and sources that go away.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

namespace tp {
namespace {

// Drives AudioSource components through a real Engine and AudioSystem, with a SilentMixer behind
// them, so sounds begin and end by stepped game time and need no audio device. A test builds a
// source, starts it with Play or through play-on-start, and steps frames of kStep seconds. It then
// compares what the source reports with the system's count of playing sounds, the mixer's gain for
// the voice, or the system's record of plays. The final test leaves the fixture aside and builds
// sources from JSON through the component registry.
constexpr float kStep = 1.0f / 60.0f;

// Builds a mono clip at 1000 samples a second, so its length in seconds reads straight off the
// sample count: 0.3 gives 300 samples. The cast drops any fraction of a sample.
std::shared_ptr<AudioClip> ClipOf(double seconds, const char* name = "clip") {
    const int rate = 1000;
    return std::make_shared<AudioClip>(name, 1, rate,
                                       std::vector<int16_t>(static_cast<size_t>(seconds * rate), int16_t{1000}));
}

// Each test gets its own engine, world and audio system, so playing counts start at zero and no
// source carries over from another test.
class AudioSourceTest : public ::testing::Test {
protected:
    // The log's echo and its memory of once-only messages outlive a fixture. Forgetting them here
    // keeps an earlier test from using up a message that a later one counts; the destructor turns
    // the echo back on.
    AudioSourceTest() {
        Log::SetEcho(false);
        Log::ForgetOnce();
        system_ = &engine_.Emplace<AudioSystem>();
    }
    ~AudioSourceTest() override { Log::SetEcho(true); }

    // Puts a source on a new root object and returns a reference into the world, usable only until
    // that object or component is destroyed. The clip may be null, and the name is what log
    // messages and play records show.
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
        GameObject& o = engine_.GetWorld().CreateRoot(name);
        AudioSource& s = o.AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        return s;
    }
    void Frame() { engine_.Frame(kStep); }
    double Now() { return engine_.GetTime().now; }
    // The cast is unchecked, so it holds only while the system's mixer is a SilentMixer. The mixer
    // is asked for on each call because SetMixer can replace it.
    const SilentMixer& Silent() { return static_cast<SilentMixer&>(system_->GetMixer()); }

    Engine engine_;
    // Points into engine_, which owns the system; set once in the constructor.
    AudioSystem* system_ = nullptr;
};

TEST_F(AudioSourceTest, PlayingAStreamedClipStartsItsDecoding) {
    // Atomic because the decoder may write it from another thread while the test reads it.
    std::atomic<bool> decoded{false};
    auto clip = AudioClip::Streamed("pop", 1, 1000, 100,
        [&decoded](const AudioClip::FrameSink& take, const std::atomic<bool>&) {
            decoded = true;
            take(std::vector<int16_t>(100, 1000));
        });
    AudioSource& source = MakeSource(clip);
    Frame();
    EXPECT_FALSE(decoded) << "a clip not yet played stays encoded";
    EXPECT_EQ(clip->Int16Arrived(), nullptr) << "and takes no room for its samples";
    EXPECT_EQ(clip->FrameCount(), 100u);
    source.Play();
    // Waiting by the mixer's own look, which starts nothing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a decoder that never starts into a failed check instead of a hang.
    while (clip->ArrivedFrames() < clip->FrameCount() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // The decoder sets the flag before it hands over its samples, so once all 100 frames have
    // arrived the flag must already be true.
    EXPECT_TRUE(decoded);
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthInGameTime) {
    AudioSource& source = MakeSource(ClipOf(0.3));
    // Moves the clock off zero first, so playback time has to be counted from Play and not from
    // the engine's start.
    for (int i = 0; i < 5; ++i) Frame();
    const double start = Now();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    int framesPlaying = 0;
    // Runs well past the clip's end, to one second, so a source that started again by itself would
    // be caught too.
    while (Now() - start < 1.0) {
        Frame();
        const double elapsed = Now() - start;
        // The small margin puts a frame that lands on 0.3 s, give or take rounding, on the ended
        // side.
        if (elapsed < 0.3 - 1e-9) {
            ASSERT_TRUE(source.IsPlaying()) << "at " << elapsed;
            EXPECT_NEAR(source.PlaybackTime(), elapsed, 1e-9);
            ++framesPlaying;
        } else {
            ASSERT_FALSE(source.IsPlaying()) << "at " << elapsed;
            EXPECT_EQ(source.PlaybackTime(), 0.0);
        }
    }
    EXPECT_EQ(framesPlaying, 17);  // 0.3 s at 60 frames a second: the 18th frame is past the end
    EXPECT_EQ(system_->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEnds) {
    AudioSource& source = MakeSource(ClipOf(0.5));
    source.Play();
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_NEAR(source.PlaybackTime(), 12 * kStep, 1e-6);
    // No frame is stepped after this second Play, so the zero playback time comes from the restart
    // itself.
    source.Play();
    EXPECT_EQ(source.PlaybackTime(), 0.0);
    EXPECT_EQ(system_->PlayingCount(), 1u);  // the earlier sound of the same source was cut
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(system_->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, LoopPlaysOnUntilLoopingStopsThenEndsWithThatPass) {
    AudioSource& source = MakeSource(ClipOf(0.25));
    source.SetLoop(true);
    source.Play();
    const double start = Now();
    for (int i = 0; i < 40; ++i) Frame();  // past two passes
    EXPECT_TRUE(source.IsPlaying());
    const double intoPass = source.PlaybackTime();
    EXPECT_NEAR(intoPass, std::fmod(Now() - start, 0.25), 1e-9);
    source.SetLoop(false);
    // Forty frames are about 0.667 s, which is two passes of 0.25 s and 0.167 s of a third. About
    // 0.083 s, or five frames, is left to play once looping is off.
    const double endsAt = Now() + (0.25 - intoPass);
    while (Now() < endsAt - 1e-6) {
        EXPECT_TRUE(source.IsPlaying());
        Frame();
    }
    // One more frame, so that rounding at the exact end of the pass cannot decide the result.
    Frame();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
    AudioSource& source = MakeSource(ClipOf(1.0));
    source.SetVolume(0.7f);
    source.Play();
    // The same voice id is used to the end of the test, so every later gain shows a change made to
    // the sound already playing, not to a restarted one.
    const VoiceId voice = source.Voice();
    ASSERT_NE(voice, 0u);
    EXPECT_FLOAT_EQ(Silent().Gain(voice), 0.7f);
    source.SetMute(true);
    EXPECT_TRUE(source.IsPlaying());  // muted sources play on, silently
    EXPECT_EQ(Silent().Gain(voice), 0.0f);
    source.SetMute(false);
    // Volumes are held to 0..1: 3 becomes 1 here, and -1 gives a gain of 0 below.
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(Silent().Gain(voice), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(Silent().Gain(voice), 0.0f);
    // The master volume multiplies the source's own: 0.5 * 0.8 = 0.4.
    system_->SetMasterVolume(0.5f);
    source.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(Silent().Gain(voice), 0.4f);
}

TEST_F(AudioSourceTest, ASourceThatGoesAwayStopsItsSound) {
    // A way of losing a source, held as a plain function pointer, which works because the lambdas
    // capture nothing.
    struct Case {
        const char* name;
        void (*remove)(AudioSource&);
    };
    const Case cases[] = {
        {"destroyed object", [](AudioSource& s) { Destroy(s.Owner()); }},
        {"destroyed source", [](AudioSource& s) { Destroy(s); }},
        {"deactivated object", [](AudioSource& s) { s.Owner().SetActive(false); }},
        {"disabled source", [](AudioSource& s) { s.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        AudioSource& source = MakeSource(ClipOf(2.0), c.name);
        Frame();
        source.Play();
        // Exactly one sound also proves that the case before left none behind, since all cases
        // share one engine.
        ASSERT_EQ(system_->PlayingCount(), 1u) << c.name;
        c.remove(source);
        // The count is read after a frame, so a removal may take effect at once or during that
        // frame. The source reference must not be used from here on, as it may be gone.
        Frame();
        EXPECT_EQ(system_->PlayingCount(), 0u) << c.name;
    }
}

TEST_F(AudioSourceTest, ANewMixerStopsEverySoundAndNoOldSourceTakesANewOne) {
    AudioSource& before = MakeSource(ClipOf(2.0), "Before");
    before.Play();
    ASSERT_TRUE(before.IsPlaying());
    system_->SetMixer(std::make_unique<SilentMixer>());
    EXPECT_FALSE(before.IsPlaying());
    AudioSource& after = MakeSource(ClipOf(2.0), "After");
    after.Play();
    EXPECT_TRUE(after.IsPlaying());
    // If the new mixer handed out the old voice's id again, the first source would take the second
    // one's sound for its own and report that it plays.
    EXPECT_NE(after.Voice(), before.Voice());
    EXPECT_FALSE(before.IsPlaying());
    EXPECT_EQ(system_->PlayingCount(), 1u);
}

TEST_F(AudioSourceTest, InactiveOrEmptySourcesDoNotPlayAndSaySoOnce) {
    // Captures from before the first Play, so both refused calls are counted.
    LogCapture log;
    AudioSource& inactive = MakeSource(ClipOf(1.0), "Hidden");
    inactive.Owner().SetActive(false);
    inactive.Play();
    inactive.Play();
    EXPECT_FALSE(inactive.IsPlaying());
    EXPECT_EQ(log.Count("'Hidden' is inactive"), 1) << log.Text();

    AudioSource& empty = MakeSource(nullptr, "Empty");
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_TRUE(log.Contains("'Empty' has no clip")) << log.Text();
    EXPECT_EQ(system_->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, CopiesKeepTheSettingsButStartSilent) {
    AudioSource& source = MakeSource(ClipOf(1.0), "Original");
    source.SetVolume(0.3f);
    source.SetMute(true);
    source.SetLoop(true);
    source.Play();
    // Copied while the original is playing, so a voice carried over with the settings would show
    // as a copy that plays.
    GameObject& copy = Spawn(source.Owner());
    AudioSource* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Clip(), source.Clip());
    EXPECT_FLOAT_EQ(copied->Volume(), 0.3f);
    EXPECT_TRUE(copied->Mute());
    EXPECT_TRUE(copied->Loop());
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_TRUE(source.IsPlaying());
    copied->Stop();  // stopping the copy leaves the original alone
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnStartBeginsWithTheFirstFrame) {
    auto templ = GameObject::MakeTemplate("Music");
    AudioSource& t = templ->AddComponent<AudioSource>();
    t.SetClip(ClipOf(5.0, "carol"));
    t.SetLoop(true);
    t.SetPlayOnStart(true);
    // Recording is switched on before the spawn, so the start is recorded whether it comes with
    // the spawn or with the first frame. The single record also shows that the template itself
    // does not play.
    system_->SetRecording(true);
    GameObject& music = Spawn(*templ);
    Frame();
    EXPECT_TRUE(music.GetComponent<AudioSource>()->IsPlaying());
    ASSERT_EQ(system_->Played().size(), 1u);
    EXPECT_EQ(system_->Played()[0].clip, "carol");
    EXPECT_EQ(system_->Played()[0].source, "Music");
    EXPECT_TRUE(system_->Played()[0].loop);
}

TEST_F(AudioSourceTest, RecordsWhatWasAskedForWithItsVolume) {
    AudioSource& source = MakeSource(ClipOf(0.1, "click"), "Ui");
    system_->SetRecording(true);
    source.SetVolume(0.7f);
    source.Play();
    // Moves the clock on between the two plays, so that their recorded times differ.
    Frame();
    source.SetMute(true);
    // A muted play is recorded like any other, with its muted flag set.
    source.Play();
    ASSERT_EQ(system_->Played().size(), 2u);
    EXPECT_EQ(system_->Played()[0].clip, "click");
    EXPECT_FLOAT_EQ(system_->Played()[0].volume, 0.7f);
    EXPECT_FALSE(system_->Played()[0].muted);
    EXPECT_TRUE(system_->Played()[1].muted);
    EXPECT_GT(system_->Played()[1].time, system_->Played()[0].time);
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

// There is no fixture here, so the test switches the log echo off and on itself.
TEST(AudioSourceFields, TemplatesDeclareSourcesAndBadFieldsAreRefused) {
    Log::SetEcho(false);
    Engine engine;
    engine.Emplace<Assets>();
    ComponentRegistry registry;
    RegisterAudioComponents(registry);
    auto object = GameObject::MakeTemplate("Music");
    std::string error;

    auto made = registry.Create(
        "AudioSource", nlohmann::json::parse(R"({"volume": 0.4, "loop": true, "mute": true, "playOnStart": true})"),
        *object, error);
    ASSERT_TRUE(made) << error;
    auto* source = dynamic_cast<AudioSource*>(made.get());
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->Mute());
    EXPECT_TRUE(source->PlayOnStart());

    // A value of the wrong type, a field the component does not know, and JSON that is not an
    // object: each must give no component and an error text.
    const char* bad[] = {R"({"volume": "loud"})", R"({"pitch": 2})", R"([1, 2])"};
    for (const char* fields : bad) {
        // Cleared every time, so a message left by the previous case cannot pass for this one's.
        error.clear();
        EXPECT_EQ(registry.Create("AudioSource", nlohmann::json::parse(fields), *object, error), nullptr) << fields;
        EXPECT_FALSE(error.empty()) << fields;
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace tp
