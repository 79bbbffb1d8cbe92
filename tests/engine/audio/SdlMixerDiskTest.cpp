// The SDL mixer on SDL's disk audio driver: what the device callback mixed lands in a file, so
// the sound can be looked at where it was played and where it was not.
#include <gtest/gtest.h>

#include <atomic>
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

    // Frames the driver wrote before the callback first ran (silence while the device opened),
    // bounded by a buffer for the one that may be written as the device closes.
    static uint64_t LeadingFrames(size_t fileFrames, uint64_t rendered, uint64_t buffer) {
        return fileFrames > rendered ? fileFrames - rendered + buffer : buffer;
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
    const uint64_t before = mixer.FramesRendered();
    source.Play();
    const uint64_t after = mixer.FramesRendered();
    EXPECT_TRUE(source.IsPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.Frame(0.005f);
    }
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 0u);
    WaitFrames(engine, mixer, 4 * buffer);
    const uint64_t rendered = mixer.FramesRendered();
    audio.SetMixer(nullptr);  // closes the device, which closes the file

    const std::vector<float> samples = ReadSamples();
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    ASSERT_GT(frames, after + clipFrames);
    const uint64_t lead = LeadingFrames(frames, rendered, buffer);
    auto heard = [&](size_t f) {
        for (int c = 0; c < channels; ++c)
            if (samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] != 0.0f) return true;
        return false;
    };
    size_t first = 0;
    while (first < frames && !heard(first)) ++first;
    ASSERT_LT(first, frames) << "nothing was heard";
    // The voice starts with the first buffer mixed after Play (the one being mixed meanwhile may
    // miss it); silence written while the device was opening comes before the counted buffers.
    EXPECT_GE(first, before);
    EXPECT_LE(first, after + buffer + lead);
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
    const uint64_t played = mixer.FramesRendered();
    WaitFrames(engine, mixer, 6 * buffer);
    EXPECT_GT(source.PlaybackTime(), 0.0);
    const uint64_t before = mixer.FramesRendered();
    source.Stop();
    const uint64_t after = mixer.FramesRendered();
    WaitFrames(engine, mixer, 6 * buffer);
    EXPECT_EQ(audio.PlayingCount(), 0u);
    const uint64_t rendered = mixer.FramesRendered();
    audio.SetMixer(nullptr);

    const std::vector<float> samples = ReadSamples();
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    ASSERT_GT(frames, after + 4 * buffer);
    const uint64_t lead = LeadingFrames(frames, rendered, buffer);
    size_t last = frames;
    while (last > 0 && samples[(last - 1) * static_cast<size_t>(channels)] == 0.0f) --last;
    EXPECT_GE(last, before);
    EXPECT_LE(last, after + buffer + lead);
    for (size_t f = played + buffer + lead; f < last; ++f)
        ASSERT_FLOAT_EQ(samples[f * static_cast<size_t>(channels)], 0.5f) << "frame " << f;
}

// A long clip heard through its ring: every frame a step of a count, so each frame played says
// where in the clip it came from.
int16_t Step(size_t frame) { return static_cast<int16_t>(1 + frame % 20000); }

TEST_F(DiskAudio, MusicStoppedAndPlayedAgainIsHeardFromItsFirstFrameEachTime) {
    Engine engine;
    auto opened = SdlMixer::Open({.sampleRate = 48000, .bufferFrames = 512});
    ASSERT_TRUE(opened);
    SdlMixer& mixer = *opened;
    const uint64_t buffer = static_cast<uint64_t>(mixer.BufferFrames());
    const int channels = mixer.Channels();
    const size_t rate = static_cast<size_t>(mixer.SampleRate());
    AudioSystem& audio = engine.Emplace<AudioSystem>(std::move(opened));
    auto clip = AudioClip::Streamed("music", 1, mixer.SampleRate(), 6 * rate,
        [](const AudioClip::FrameSink& take, const std::atomic<bool>& stop) {
            std::vector<int16_t> block(480);
            for (size_t at = 0; !stop.load(); at += block.size()) {
                for (size_t i = 0; i < block.size(); ++i) block[i] = Step(at + i);
                if (!take(block)) return;
            }
        });
    ASSERT_TRUE(clip->Ringed());
    AudioSource& source = engine.GetWorld().CreateRoot("Music").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    engine.Frame(0.005f);

    source.Play();
    WaitFrames(engine, mixer, 30 * buffer);
    source.Stop();
    source.Play();  // at once, as a restart does
    WaitFrames(engine, mixer, 30 * buffer);
    source.Stop();
    WaitFrames(engine, mixer, 4 * buffer);
    EXPECT_EQ(audio.PlayingCount(), 0u);
    EXPECT_LE(clip->SampleBytes(), 2 * 65536 * sizeof(int16_t)) << "a ring for each voice, never the clip";
    audio.SetMixer(nullptr);

    const std::vector<float> samples = ReadSamples();
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const auto at = [&](size_t f) { return samples[f * static_cast<size_t>(channels)]; };
    size_t f = 0;
    for (int play = 0; play < 2; ++play) {
        while (f < frames && at(f) == 0.0f) ++f;
        ASSERT_LT(f, frames) << "play " << play << " was not heard";
        size_t k = 0;  // frames of the clip heard in order from its first
        while (f + k < frames && at(f + k) == static_cast<float>(Step(k)) / 32768.0f) ++k;
        EXPECT_GE(k, 20 * buffer) << "play " << play << " heard from its first frame without a break";
        f += k;
    }
    while (f < frames && at(f) == 0.0f) ++f;
    EXPECT_EQ(f, frames) << "nothing but the two plays";
}

}  // namespace
}  // namespace tp
