// Long clips played through rings: a voice hears exactly what it hears from the whole clip,
// straight through, round the loop and across many turns of the ring, resampled or not; two voices
// of one clip each keep their own place; a voice stopped and started again begins at the first
// frame; rings of voices that vanished are taken back; the clip holds a ring or two, never itself
// whole, unless a reader asks for it whole; and a clip dropped while its rings fill stops their
// threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/MixVoice.h"

namespace tp {
namespace {

// Every sample differs from its neighbours in time and across channels, so a frame read from the
// wrong place of a ring is heard.
int16_t Pattern(size_t frame, size_t channel) {
    return static_cast<int16_t>(static_cast<int>((frame * 7919 + channel * 4001) % 60000) - 30000);
}

std::vector<int16_t> PatternSamples(size_t frames, size_t channels) {
    std::vector<int16_t> s(frames * channels);
    for (size_t f = 0; f < frames; ++f)
        for (size_t c = 0; c < channels; ++c) s[f * channels + c] = Pattern(f, c);
    return s;
}

// Hands the pattern over in blocks of uneven size, as a Vorbis decoder hands over its frames.
AudioClip::StreamDecoder PatternDecoder(size_t frames, size_t channels) {
    auto samples = std::make_shared<const std::vector<int16_t>>(PatternSamples(frames, channels));
    return [samples, channels](const AudioClip::FrameSink& take, const std::atomic<bool>& stop) {
        size_t block = 300;
        for (size_t at = 0; at < samples->size() && !stop.load(); at += block * channels) {
            block = block == 300 ? 1024 : 300;
            const size_t n = std::min(block * channels, samples->size() - at);
            if (!take(std::span<const int16_t>(samples->data() + at, n))) return;
        }
    };
}

// One buffer of a voice reading a ring, mixed once its frames are there: a voice whose frames have
// not arrived holds its place silently, so it is mixed again until it moves on.
std::vector<float> MixHeard(MixVoice& voice, size_t frames, int channels, int rate) {
    std::vector<float> out(frames * static_cast<size_t>(channels));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const double position = voice.position;
        const uint64_t passes = voice.passes;
        MixVoices(std::span<MixVoice>(&voice, 1), out, channels, rate);
        if (voice.position != position || voice.passes != passes || voice.done) return out;
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; })) << "a held voice is silent";
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the ring's frames never arrived";
            return out;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<float> MixWhole(MixVoice& voice, size_t frames, int channels, int rate) {
    std::vector<float> out(frames * static_cast<size_t>(channels));
    MixVoices(std::span<MixVoice>(&voice, 1), out, channels, rate);
    return out;
}

// Plays both voices buffer by buffer and fails at the first buffer that differs.
void ExpectSameSound(MixVoice& ringed, MixVoice& whole, size_t buffers, size_t frames, int channels, int rate,
                     const std::string& what) {
    for (size_t b = 0; b < buffers && !whole.done; ++b) {
        const std::vector<float> heard = MixHeard(ringed, frames, channels, rate);
        const std::vector<float> expected = MixWhole(whole, frames, channels, rate);
        ASSERT_EQ(heard, expected) << what << ": buffer " << b << " (pass " << whole.passes << ", frame "
                                   << whole.position << ")";
        ASSERT_EQ(ringed.done, whole.done) << what << ": buffer " << b;
    }
}

TEST(RingedClip, AVoiceHearsWhatTheWholeClipSoundsLikeAcrossTheLoopAndTheRingsTurns) {
    struct Case {
        const char* name;
        int clipChannels;
        int deviceRate;  // the clips are at 1000 Hz: a ring of 1024 frames turns five times a pass
        int deviceChannels;
        size_t bufferFrames;
        bool loop;
        double seconds;  // of sound mixed
    };
    const Case cases[] = {
        {"mono at the clip's rate", 1, 1000, 1, 64, true, 13.0},
        {"mono stretched onto stereo", 1, 1300, 2, 100, true, 12.0},
        {"stereo squeezed", 2, 700, 2, 100, true, 12.0},
        {"stereo folded onto mono", 2, 1000, 1, 333, true, 12.0},
        {"a pass that does not loop ends", 1, 1100, 2, 128, false, 7.0},
        {"a device buffer of one frame", 2, 1000, 2, 1, true, 6.0},
    };
    constexpr size_t kFrames = 5500;
    for (const Case& c : cases) {
        const size_t channels = static_cast<size_t>(c.clipChannels);
        auto ringed = AudioClip::Streamed("music", c.clipChannels, 1000, kFrames, PatternDecoder(kFrames, channels));
        ASSERT_TRUE(ringed->Ringed()) << c.name;
        const AudioClip whole("music", c.clipChannels, 1000, PatternSamples(kFrames, channels));
        ringed->StartDecoding();
        MixVoice a{.clip = ringed.get(), .gain = 0.5f, .loop = c.loop};
        MixVoice b{.clip = &whole, .gain = 0.5f, .loop = c.loop};
        const size_t buffers = static_cast<size_t>(c.seconds * c.deviceRate) / c.bufferFrames;
        ExpectSameSound(a, b, buffers, c.bufferFrames, c.deviceChannels, c.deviceRate, c.name);
        EXPECT_EQ(a.done, !c.loop) << c.name;
        if (c.loop) {
            EXPECT_GE(a.passes, 1u) << c.name << ": the loop was crossed";
        }
        EXPECT_LE(ringed->SampleBytes(), 1024 * channels * sizeof(int16_t)) << c.name << ": one ring, not the clip";
    }
}

TEST(RingedClip, TheGamesMusicMixesToTheSameSamplesAsItsWholeDecodeRoundTheLoop) {
    std::ifstream in(std::string(TP_ASSET_DIR) + "/Music/Theme.ogg", std::ios::binary);
    const std::vector<uint8_t> music{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (music.empty()) GTEST_SKIP() << "no generated music in the asset folder";
    std::string error;
    const auto whole = DecodeOgg(music, "Theme", error);
    ASSERT_TRUE(whole) << error;
    const auto ringed = DecodeOggStreamed(music, "Theme", error);
    ASSERT_TRUE(ringed) << error;
    ASSERT_TRUE(ringed->Ringed());
    EXPECT_EQ(ringed->SampleBytes(), 0u) << "a clip not yet played holds no samples";
    ringed->StartDecoding();
    MixVoice a{.clip = ringed.get(), .gain = 0.45f, .loop = true};
    MixVoice b{.clip = whole.get(), .gain = 0.45f, .loop = true};
    // Past the loop point and on, at the device's rate and buffer.
    const size_t buffers = static_cast<size_t>((whole->Length() + 6.0) * 48000.0) / 512;
    ExpectSameSound(a, b, buffers, 512, 2, 48000, "the music");
    EXPECT_GE(a.passes, 1u);
    const size_t wholeBytes = whole->FrameCount() * static_cast<size_t>(whole->Channels()) * sizeof(int16_t);
    EXPECT_LE(ringed->SampleBytes(), 2u * static_cast<size_t>(whole->SampleRate()) * sizeof(int16_t) *
                                         static_cast<size_t>(whole->Channels()))
        << "about a second of frames while it plays, where the whole clip is " << wholeBytes << " bytes";
    EXPECT_EQ(ringed->Int16Arrived(), nullptr) << "never decoded whole for the mixer";
}

TEST(RingedClip, TwoVoicesOfOneClipEachKeepTheirOwnPlace) {
    constexpr size_t kFrames = 6000;
    auto ringed = AudioClip::Streamed("music", 1, 1000, kFrames, PatternDecoder(kFrames, 1));
    const AudioClip whole("music", 1, 1000, PatternSamples(kFrames, 1));
    ringed->StartDecoding();
    MixVoice first{.clip = ringed.get(), .loop = true};
    MixVoice firstWhole{.clip = &whole, .loop = true};
    ExpectSameSound(first, firstWhole, 40, 100, 1, 1000, "the first voice alone");

    // A second voice from the start while the first plays four seconds in: each has its ring.
    ringed->StartDecoding();
    MixVoice second{.clip = ringed.get(), .loop = true};
    MixVoice secondWhole{.clip = &whole, .loop = true};
    for (size_t b = 0; b < 100; ++b) {
        ExpectSameSound(second, secondWhole, 1, 100, 1, 1000, "the second voice");
        ExpectSameSound(first, firstWhole, 1, 100, 1, 1000, "the first voice beside it");
    }
    EXPECT_NE(first.ring, second.ring);
    EXPECT_LE(ringed->SampleBytes(), 2 * 1024 * sizeof(int16_t));

    // A voice put down anywhere (a ring taken from it, say) asks for a ring where it is.
    MixVoice later{.clip = ringed.get(), .position = 4321.0, .loop = true};
    MixVoice laterWhole{.clip = &whole, .position = 4321.0, .loop = true};
    StreamRing* const given = second.ring;
    second.clip = nullptr;  // its slot emptied: its ring goes back at the next mix
    MixWhole(second, 1, 1, 1000);
    EXPECT_EQ(second.ring, nullptr);
    ExpectSameSound(later, laterWhole, 40, 100, 1, 1000, "a voice from the middle");
    EXPECT_EQ(later.ring, given) << "it took the ring given back";
}

TEST(RingedClip, AVoiceStoppedAndStartedAgainBeginsAtTheFirstFrame) {
    constexpr size_t kFrames = 5000;
    auto ringed = AudioClip::Streamed("music", 1, 1000, kFrames, PatternDecoder(kFrames, 1));
    const AudioClip whole("music", 1, 1000, PatternSamples(kFrames, 1));
    for (int round = 0; round < 6; ++round) {
        ringed->StartDecoding();  // as the game does for every start
        MixVoice voice{.clip = ringed.get(), .loop = true};
        MixVoice wholeVoice{.clip = &whole, .loop = true};
        ExpectSameSound(voice, wholeVoice, 25 + 10 * static_cast<size_t>(round), 97, 1, 1000,
                        "round " + std::to_string(round));
        voice.clip = nullptr;  // stopped: the mixer lets go of the clip
        MixWhole(voice, 1, 1, 1000);
        EXPECT_EQ(voice.ring, nullptr) << "round " << round;
    }
    EXPECT_LE(ringed->SampleBytes(), 2 * 1024 * sizeof(int16_t)) << "a stopped voice's ring is used again";
}

TEST(RingedClip, RingsOfVoicesThatVanishedUnheardAreTakenBackForNewOnes) {
    constexpr size_t kFrames = 5000;
    auto ringed = AudioClip::Streamed("music", 1, 1000, kFrames, PatternDecoder(kFrames, 1));
    const AudioClip whole("music", 1, 1000, PatternSamples(kFrames, 1));
    {
        // As many voices as there are rings, gone with a mixer closed under them: nobody gives
        // their rings back.
        std::vector<MixVoice> gone(4, MixVoice{.clip = ringed.get(), .loop = true});
        for (MixVoice& v : gone) {
            ringed->StartDecoding();
            MixHeard(v, 50, 1, 1000);
            ASSERT_NE(v.ring, nullptr);
        }
    }
    ringed->StartDecoding();
    MixVoice voice{.clip = ringed.get(), .loop = true};
    std::vector<float> out(50, 1.0f);
    MixVoices(std::span<MixVoice>(&voice, 1), out, 1, 1000);
    EXPECT_EQ(out, std::vector<float>(50, 0.0f)) << "every ring is still taken: the new voice waits, silent";
    EXPECT_EQ(voice.position, 0.0);
    EXPECT_EQ(voice.ring, nullptr);

    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // rings unread this long are free to take
    MixVoice wholeVoice{.clip = &whole, .loop = true};
    ExpectSameSound(voice, wholeVoice, 60, 100, 1, 1000, "a voice on a ring taken back");
    EXPECT_LE(ringed->SampleBytes(), 4 * 1024 * sizeof(int16_t));
}

TEST(RingedClip, WholeReadersGetTheWholeClipAndPlayingNeverMakesIt) {
    constexpr size_t kFrames = 5200;
    auto ringed = AudioClip::Streamed("music", 2, 1000, kFrames, PatternDecoder(kFrames, 2));
    ringed->StartDecoding();
    MixVoice voice{.clip = ringed.get(), .loop = true};
    MixHeard(voice, 256, 2, 1000);
    EXPECT_EQ(ringed->ArrivedFrames(), 0u) << "the mixer reads its rings, not the clip";
    EXPECT_EQ(ringed->Int16Arrived(), nullptr);

    const auto samples = ringed->Int16Samples();
    EXPECT_EQ(std::vector<int16_t>(samples.begin(), samples.end()), PatternSamples(kFrames, 2));
    EXPECT_FLOAT_EQ(ringed->Sample(kFrames - 1, 1), static_cast<float>(Pattern(kFrames - 1, 1)) / 32768.0f);
    EXPECT_EQ(ringed->ArrivedFrames(), kFrames);
    EXPECT_EQ(ringed->SampleBytes(), kFrames * 2 * sizeof(int16_t) + 1024 * 2 * sizeof(int16_t))
        << "kept whole for them beside the ring";
}

TEST(RingedClip, ADecoderThatEndsEarlyLeavesTheRestOfEachPassSilent) {
    constexpr size_t kFrames = 5000;
    constexpr size_t kDecoded = 3000;
    auto ringed = AudioClip::Streamed("cut", 1, 1000, kFrames, PatternDecoder(kDecoded, 1));
    std::vector<int16_t> samples = PatternSamples(kDecoded, 1);
    samples.resize(kFrames, 0);
    const AudioClip whole("cut", 1, 1000, std::move(samples));
    ringed->StartDecoding();
    MixVoice a{.clip = ringed.get(), .loop = true};
    MixVoice b{.clip = &whole, .loop = true};
    ExpectSameSound(a, b, 120, 100, 1, 1000, "a pass cut short");
    EXPECT_GE(a.passes, 2u);
}

TEST(RingedClip, DroppingAClipWhileItsRingsFillStopsTheirThreads) {
    std::atomic<bool> stopped{false};
    std::atomic<int> running{0};
    // A decoder that hands over nothing and waits for the stop, as one stuck on a slow file would.
    auto decode = [&](const AudioClip::FrameSink&, const std::atomic<bool>& stop) {
        ++running;
        while (!stop.load()) std::this_thread::yield();
        stopped = true;
    };
    auto clip = AudioClip::Streamed("music", 1, 1000, 6000, decode);
    clip->StartDecoding();
    clip->StartDecoding();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (running < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_EQ(running, 2) << "a thread for each ring readied";
    clip.reset();  // joins
    EXPECT_TRUE(stopped);

    auto full = AudioClip::Streamed("music", 1, 1000, 6000, PatternDecoder(6000, 1));
    full->StartDecoding();  // its ring fills and its thread waits for room
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    full.reset();
}

}  // namespace
}  // namespace tp
