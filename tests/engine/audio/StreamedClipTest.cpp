// Clips decoded while they play: the clip's shape is there at once, the mixer waits silently for
// frames that have not arrived, the whole clip is the same as one decoded at load, the shortest
// waiting clip is decoded first, and a clip dropped half-way or before its turn stops its decoding.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/MixVoice.h"

namespace tp {
namespace {

// Checks clips whose samples are decoded on another thread while the test reads and mixes them.
// The timing tests use a decoder that hands over just as many frames as the test allows, so each
// check runs at a known point of the decoding. The Ogg tests compare a streamed decode with a
// whole decode of the same bytes, and the last test numbers the decoders in the order they first
// run. Decoders refer to the test's locals, so those are declared before the clips and outlive
// their decoding.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A decoder the test lets through frame by frame: `allowed` frames may be handed over.
struct Gate {
    // A running total, not an amount to add: going from 5 to 40 hands over 35 more frames.
    std::atomic<size_t> allowed{0};
    // Set as the decoder returns: true if the stop flag was up by then, false if it ended because
    // the sink wanted no more.
    std::atomic<bool> stopped{false};
    AudioClip::StreamDecoder Decoder(int16_t value, size_t channels = 1) {
        return [this, value, channels](const AudioClip::FrameSink& take, const std::atomic<bool>& stop) {
            size_t done = 0;
            bool wanted = true;
            // Ends when the sink answers false or the stop flag is raised. Waiting by yielding
            // rather than blocking lets it see a stop even when no further frame is ever allowed.
            while (wanted && !stop.load()) {
                const size_t until = allowed.load();
                if (done < until) {
                    // The vector counts samples, not frames: 10 frames of 2 channels make 20
                    // values.
                    wanted = take(std::vector<int16_t>((until - done) * channels, value));
                    done = until;
                } else {
                    std::this_thread::yield();
                }
            }
            stopped = stop.load();
        };
    }
    void WaitFor(const AudioClip& clip, size_t frames) {
        // The deadline turns a decoder that never delivers into a failed check instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (clip.ArrivedFrames() < frames && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_GE(clip.ArrivedFrames(), frames);
    }
};

TEST(StreamedClip, TheMixerHoldsItsPlaceSilentlyUntilTheFramesHaveArrived) {
    Gate gate;
    // 100 frames at 1000 a second last 0.1 s, and 16384 of 32768 is heard as 0.5.
    auto clip = AudioClip::Streamed("music", 1, 1000, 100, gate.Decoder(16384));
    EXPECT_EQ(clip->FrameCount(), 100u) << "the shape is known before a frame is decoded";
    clip->StartDecoding();
    EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
    std::vector<MixVoice> voices{{.clip = clip.get()}};
    // Filled with ones, so the zeros expected below prove that the mixer wrote the silence itself.
    std::vector<float> out(10, 1.0f);

    gate.allowed = 5;  // not yet the ten this buffer reads
    gate.WaitFor(*clip, 5);
    MixVoices(voices, out, 1, 1000);
    EXPECT_EQ(out, std::vector<float>(10, 0.0f));
    EXPECT_EQ(voices[0].position, 0.0) << "nothing was skipped";
    EXPECT_FALSE(voices[0].done);

    gate.allowed = 40;
    gate.WaitFor(*clip, 40);
    // Clip and output share the rate of 1000, so ten output frames move the position by exactly
    // 10.
    MixVoices(voices, out, 1, 1000);
    EXPECT_EQ(out, std::vector<float>(10, 0.5f)) << "heard from its first frame";
    EXPECT_DOUBLE_EQ(voices[0].position, 10.0);

    // Has to be raised before Sample is called, as that call blocks this thread and nothing else
    // would open the gate.
    gate.allowed = 100;
    EXPECT_EQ(clip->Sample(99, 0), 0.5f) << "a reader other than the mixer waits for the whole clip";
    EXPECT_EQ(clip->ArrivedFrames(), 100u);
}

TEST(StreamedClip, DroppingAClipHalfDecodedStopsItsThread) {
    Gate gate;
    auto clip = AudioClip::Streamed("music", 2, 1000, 1000, gate.Decoder(1, 2));
    clip->StartDecoding();
    // Ten of 1000 frames leave the decoder waiting in its loop, so it is still running when the
    // clip is dropped.
    gate.allowed = 10;
    gate.WaitFor(*clip, 5);
    clip.reset();  // joins: the decoder saw the stop
    EXPECT_TRUE(gate.stopped);
}

TEST(StreamedClip, LongMusicComesBackAtOnceAndEndsTheSameAsAWholeDecode) {
    const std::vector<uint8_t> music = ReadFile(std::string(TP_ASSET_DIR) + "/Music/Theme.ogg");
    if (music.empty()) GTEST_SKIP() << "no generated music in the asset folder";
    std::string error;
    const auto whole = DecodeOgg(music, "Theme", error);
    ASSERT_TRUE(whole) << error;
    ASSERT_GE(whole->Length(), 3.0);
    const auto streamed = DecodeOggStreamed(music, "Theme", error);
    ASSERT_TRUE(streamed) << error;
    EXPECT_EQ(streamed->FrameCount(), whole->FrameCount());
    EXPECT_EQ(streamed->Channels(), whole->Channels());
    EXPECT_EQ(streamed->SampleRate(), whole->SampleRate());
    // StartDecoding is not called in this test: Int16Samples has to bring in the whole clip by
    // itself before it returns.
    const auto a = streamed->Int16Samples();
    const auto b = whole->Int16Samples();
    // With both end iterators given, a different number of samples fails too, not just a different
    // value.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << "the same samples, frame for frame";
    EXPECT_EQ(streamed->ArrivedFrames(), streamed->FrameCount());
}

TEST(StreamedClip, AShortClipHasTheShapeAndSamplesOfAWholeDecodeAndBrokenFilesAreDecodedWholeWithTheirReasons) {
    const std::vector<uint8_t> tone = ReadFile(std::string(TP_SOURCE_DIR) + "/tests/engine/audio/data/tone.ogg");
    ASSERT_FALSE(tone.empty());
    std::string error;
    const auto shortClip = DecodeOggStreamed(tone, "tone", error);
    ASSERT_TRUE(shortClip) << error;
    const auto decoded = DecodeOgg(tone, "tone", error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(shortClip->FrameCount(), decoded->FrameCount()) << "a quarter second, its length from the last page";
    EXPECT_EQ(shortClip->Channels(), decoded->Channels());
    EXPECT_EQ(shortClip->SampleRate(), decoded->SampleRate());
    const auto a = shortClip->Int16Samples();
    const auto b = decoded->Int16Samples();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));

    std::vector<uint8_t> headersOnly(tone.begin(), tone.begin() + static_cast<std::ptrdiff_t>(tone.size() / 3));
    std::string whole, streamed;
    // Whether a third of the file can be decoded is left open; both ways must agree on it and give
    // the same error text.
    EXPECT_EQ(DecodeOgg(headersOnly, "cut", whole) == nullptr, DecodeOggStreamed(headersOnly, "cut", streamed) == nullptr);
    EXPECT_EQ(streamed, whole);
    // Starts with the mark of an Ogg page but is far too short to hold a page header.
    EXPECT_FALSE(DecodeOggStreamed(std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0}, "junk", streamed));
    EXPECT_FALSE(streamed.empty());
}

// A decoder that notes when it first ran, by a shared count (a long clip's rings and its whole
// readers run it again), and leaves the clip silent.
AudioClip::StreamDecoder Noting(std::atomic<int>& clock, std::atomic<int>& at) {
    // The flag sits behind a shared pointer so that copies of the decoder share it. Only the first
    // run takes a number; counting starts at 1, so 0 means it never ran.
    return [&clock, &at, ran = std::make_shared<std::atomic<bool>>(false)](const AudioClip::FrameSink&,
                                                                          const std::atomic<bool>&) {
        if (!ran->exchange(true)) at = ++clock;
    };
}

TEST(StreamedClip, ThePopPlayedAfterALongerSoundIsDecodedFirstAndTheMusicDoesNotWait) {
    Gate gate;  // holds the sounds' decoding thread while the others queue behind it
    // Started first and, with 10 frames, also the shortest, so it is taken first even if the
    // others are queued before the thread looks.
    auto busy = AudioClip::Streamed("busy", 1, 1000, 10, gate.Decoder(1));
    std::atomic<int> clock{0}, praiseAt{0}, popAt{0}, droppedAt{0}, lastAt{0}, musicAt{0}, unplayedAt{0};
    auto praise = AudioClip::Streamed("praise", 1, 1000, 3000, Noting(clock, praiseAt));
    auto dropped = AudioClip::Streamed("dropped", 1, 1000, 500, Noting(clock, droppedAt));
    auto pop = AudioClip::Streamed("pop", 1, 1000, 300, Noting(clock, popAt));
    auto last = AudioClip::Streamed("last", 1, 1000, 500, Noting(clock, lastAt));
    auto unplayed = AudioClip::Streamed("unplayed", 1, 1000, 100, Noting(clock, unplayedAt));
    auto music = AudioClip::Streamed("music", 1, 1000, 30000, Noting(clock, musicAt));
    // praise is queued before pop, so plain starting order would decode it first. unplayed is left
    // out although its 100 frames would put it ahead of pop.
    for (const auto* clip : {&busy, &praise, &dropped, &pop, &last, &music}) (*clip)->StartDecoding();
    // The gate is still shut here, so this returns only if music is decoded apart from the queue
    // that busy holds up.
    music->WaitUntilWhole();
    EXPECT_EQ(musicAt, 1) << "the music does not wait behind the sounds";
    // Must come before the gate opens, or the clip might get its turn first.
    dropped.reset();
    gate.allowed = 10;
    // As the longest waiting sound praise runs last, so once it is whole the numbers of pop and
    // last are settled too.
    praise->WaitUntilWhole();
    EXPECT_EQ(popAt, 2) << "the shortest sound first";
    EXPECT_EQ(lastAt, 3);
    EXPECT_EQ(praiseAt, 4) << "the sound played first, last";
    EXPECT_EQ(droppedAt, 0) << "a clip dropped while it waited is never decoded";
    EXPECT_EQ(unplayedAt, 0) << "nor is a clip never played";
    EXPECT_FALSE(unplayed->ArrivedFrames() == unplayed->FrameCount());
}

}  // namespace
}  // namespace tp
