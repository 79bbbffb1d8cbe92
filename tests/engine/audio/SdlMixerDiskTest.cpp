// The SDL mixer on SDL's disk audio driver: what the device callback mixed lands in a file, so
// the sound can be looked at where it was played and where it was not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "backend/sdl/audio/SdlMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

namespace tp {
namespace {

class DiskAudio : public ::testing::Test {
protected:
    DiskAudio() {
        file_ = std::filesystem::temp_directory_path() /
                ("tp_disk_audio_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskAudio() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file_);
    }

    // Real time passes for the device while the engine runs frames of the same length.
    static void WaitFrames(Engine& engine, SdlMixer& mixer, uint64_t deviceFrames) {
        const uint64_t until = mixer.FramesRendered() + deviceFrames;
        while (mixer.FramesRendered() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine.Frame(0.005f);
        }
    }

    std::vector<float> ReadSamples() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    std::filesystem::path file_;
};

TEST_F(DiskAudio, AClipIsHeardWhereItWasPlayedAndSilenceElsewhere) {
    Engine engine;
    auto opened = SdlMixer::Open({.sampleRate = 48000, .bufferFrames = 512});
    ASSERT_TRUE(opened) << "SDL's disk audio driver did not open";
    SdlMixer& mixer = *opened;
    const int rate = mixer.SampleRate();
    const int channels = mixer.Channels();
    const uint64_t buffer = static_cast<uint64_t>(mixer.BufferFrames());
    AudioSystem& audio = engine.Emplace<AudioSystem>(std::move(opened));

    // A tenth of a second of a steady level, at the device's own rate so no sample is interpolated.
    const size_t clipFrames = static_cast<size_t>(rate / 10);
    auto clip = std::make_shared<AudioClip>("level", 1, rate, std::vector<float>(clipFrames, 0.8f));
    AudioSource& source = engine.GetWorld().CreateRoot("Speaker").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetVolume(0.5f);
    engine.Frame(0.005f);

    WaitFrames(engine, mixer, 4 * buffer);
    const uint64_t playedAt = mixer.FramesRendered();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.Frame(0.005f);
    }
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 0u);
    WaitFrames(engine, mixer, 4 * buffer);
    audio.SetMixer(nullptr);  // closes the device, which closes the file

    const std::vector<float> samples = ReadSamples();
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    ASSERT_GT(frames, playedAt + clipFrames);
    auto heard = [&](size_t f) {
        for (int c = 0; c < channels; ++c)
            if (samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] != 0.0f) return true;
        return false;
    };
    size_t first = 0;
    while (first < frames && !heard(first)) ++first;
    ASSERT_LT(first, frames) << "nothing was heard";
    // The voice starts with the first buffer mixed after Play; a buffer or two of silence written
    // while the device was opening may come before the counted ones.
    EXPECT_GE(first, playedAt);
    EXPECT_LE(first, playedAt + 3 * buffer);
    for (size_t f = first; f < first + clipFrames; ++f)
        for (int c = 0; c < channels; ++c)
            ASSERT_FLOAT_EQ(samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)], 0.4f) << "frame " << f;
    for (size_t f = first + clipFrames; f < frames; ++f) ASSERT_FALSE(heard(f)) << "frame " << f;
}

TEST_F(DiskAudio, StopCutsTheSoundAtTheNextBuffer) {
    Engine engine;
    auto opened = SdlMixer::Open({.sampleRate = 48000, .bufferFrames = 512});
    ASSERT_TRUE(opened);
    SdlMixer& mixer = *opened;
    const uint64_t buffer = static_cast<uint64_t>(mixer.BufferFrames());
    const int channels = mixer.Channels();
    AudioSystem& audio = engine.Emplace<AudioSystem>(std::move(opened));
    auto clip = std::make_shared<AudioClip>("long", 1, mixer.SampleRate(),
                                            std::vector<float>(static_cast<size_t>(mixer.SampleRate()) * 10, 0.5f));
    AudioSource& source = engine.GetWorld().CreateRoot("Speaker").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    engine.Frame(0.005f);

    source.Play();
    WaitFrames(engine, mixer, 6 * buffer);
    EXPECT_GT(source.PlaybackTime(), 0.0);
    source.Stop();
    const uint64_t stoppedAt = mixer.FramesRendered();
    WaitFrames(engine, mixer, 6 * buffer);
    EXPECT_EQ(audio.PlayingCount(), 0u);
    audio.SetMixer(nullptr);

    const std::vector<float> samples = ReadSamples();
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    ASSERT_GT(frames, stoppedAt + 4 * buffer);
    size_t last = frames;
    while (last > 0 && samples[(last - 1) * static_cast<size_t>(channels)] == 0.0f) --last;
    EXPECT_GE(last, stoppedAt);
    EXPECT_LE(last, stoppedAt + 4 * buffer);
}

}  // namespace
}  // namespace tp
