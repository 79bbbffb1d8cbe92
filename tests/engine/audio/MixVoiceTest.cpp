// The mixing step on known samples: placement, volume, sums, loops, silence, resampling, channels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixVoice.h"

namespace tp {
namespace {

// Feeds MixVoices short clips with hand-picked samples and compares the floats it writes. 16-bit
// samples are divided by 32768, so 16384 is heard as 0.5 and 24576 as 0.75. A voice carries its
// position and done flag from one call to the next, so mixing the same vector again continues
// where the last buffer stopped. Voices only point at their clips, so each clip has to outlive the
// voices that use it.
AudioClip Mono16(std::vector<int16_t> samples, int rate = 1000) { return AudioClip("mono", 1, rate, std::move(samples)); }

// Returns interleaved samples, one per channel for each frame. The voices are taken by reference
// so that their progress stays with the caller.
std::vector<float> Mix(std::vector<MixVoice>& voices, size_t frames, int channels = 1, int rate = 1000) {
    std::vector<float> out(frames * static_cast<size_t>(channels), 123.0f);  // overwritten, not added to
    MixVoices(voices, out, channels, rate);
    return out;
}

TEST(MixVoices, PlacesKnownSamplesOnEveryChannelThenSilence) {
    const AudioClip clip = Mono16({16384, -16384, 8192, 0});
    std::vector<MixVoice> voices{{.clip = &clip}};
    // Six frames are asked of a four-frame clip, so the last two frames, four floats, are the
    // silence after its end.
    const auto out = Mix(voices, 6, 2);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, -0.5f, -0.5f, 0.25f, 0.25f, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(voices[0].done);
}

TEST(MixVoices, VolumeScalesAndVoicesSumWithinLimits) {
    const AudioClip a = Mono16({16384, 16384, 16384});
    const AudioClip b = Mono16({24576, -24576});
    struct Case {
        float gainA, gainB;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {0.5f, 0.0f, {0.25f, 0.25f, 0.25f}},
        {1.0f, 1.0f, {1.0f, -0.25f, 0.5f}},   // 0.5 + 0.75 is clamped to 1
        {0.2f, 0.4f, {0.4f, -0.2f, 0.1f}},
    };
    for (const Case& c : cases) {
        std::vector<MixVoice> voices{{.clip = &a, .gain = c.gainA}, {.clip = &b, .gain = c.gainB}};
        const auto out = Mix(voices, 3);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-6) << c.gainA << "/" << c.gainB << " at " << i;
    }
}

TEST(MixVoices, LoopWrapsAcrossBuffersAndNeverEnds) {
    const AudioClip clip = Mono16({8192, 16384, 24576});
    std::vector<MixVoice> voices{{.clip = &clip, .loop = true}};
    auto out = Mix(voices, 4);
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.25f}));
    // Four frames into a three-frame loop leaves the voice at frame 1, so this buffer opens with
    // 0.5.
    out = Mix(voices, 4);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.75f, 0.25f, 0.5f}));
    EXPECT_FALSE(voices[0].done);

    voices[0].loop = false;  // stops looping: ends with this pass
    // Eight frames in, the voice stands at frame 2, so one sample of the pass is left before
    // silence.
    out = Mix(voices, 4);
    EXPECT_EQ(out, (std::vector<float>{0.75f, 0, 0, 0}));
    EXPECT_TRUE(voices[0].done);
}

TEST(MixVoices, AMutedVoiceIsSilentButKeepsItsPlaceWhileAPlayingOneIsHeard) {
    const AudioClip clip = Mono16({16384, 16384, 16384, 16384, 16384});
    std::vector<MixVoice> voices{{.clip = &clip, .gain = 0.0f}};
    auto out = Mix(voices, 3);
    EXPECT_EQ(out, (std::vector<float>{0, 0, 0}));
    EXPECT_DOUBLE_EQ(voices[0].position, 3.0);
    EXPECT_FALSE(voices[0].done);

    voices[0].gain = 1.0f;  // unmuted: the rest of the clip is heard
    out = Mix(voices, 3);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0}));
    EXPECT_TRUE(voices[0].done);

    std::vector<MixVoice> muted{{.clip = &clip, .gain = 0.0f}};
    // Exactly the clip's five frames: done is set by the call that uses up the last one, not by
    // the next.
    Mix(muted, 5);
    EXPECT_TRUE(muted[0].done);  // a muted voice still ends on time
}

TEST(MixVoices, ResamplesLinearlyFromTheClipRate) {
    const AudioClip clip = Mono16({0, 16384, 0}, 500);  // half the device rate
    std::vector<MixVoice> voices{{.clip = &clip}};
    // Each output frame moves 500 / 1000 = 0.5 of a clip frame, so odd outputs fall halfway
    // between two samples: (0 + 0.5) / 2 = 0.25.
    const auto out = Mix(voices, 7);
    const std::vector<float> expected{0.0f, 0.25f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
    EXPECT_TRUE(voices[0].done);
}

TEST(MixVoices, MapsChannelsAndReadsFloatClips) {
    const AudioClip stereo("stereo", 2, 1000, std::vector<float>{0.5f, -0.25f, 0.1f, 0.3f});
    std::vector<MixVoice> voices{{.clip = &stereo}};
    auto out = Mix(voices, 2, 2);
    EXPECT_EQ(out, (std::vector<float>{0.5f, -0.25f, 0.1f, 0.3f}));

    // A fresh voice, because the first has already played to the clip's end.
    voices = {{.clip = &stereo}};
    out = Mix(voices, 2, 1);  // a mono device hears the average
    EXPECT_NEAR(out[0], 0.125f, 1e-6);
    EXPECT_NEAR(out[1], 0.2f, 1e-6);
}

TEST(MixVoices, EmptySlotsAndEmptyClipsAddNothing) {
    const AudioClip empty("empty", 1, 1000, std::vector<int16_t>{});
    // One voice without a clip and one whose clip has no frames. The buffer must still be
    // overwritten with zeros, and the empty clip's voice ends at its first mix.
    std::vector<MixVoice> voices{{}, {.clip = &empty}};
    EXPECT_EQ(Mix(voices, 2), (std::vector<float>{0, 0}));
    EXPECT_TRUE(voices[1].done);
}

}  // namespace
}  // namespace tp
