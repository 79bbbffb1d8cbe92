// The generated clips: every clip field of the sound service has a file in Sounds/index.json,
// each is 44.1 kHz mono, PCM when short and Ogg Vorbis past a quarter second, audible, the pops tell apart, and the music loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/content/art/ArtAssets.h"

namespace tp::test {
namespace {

// A missing file gives null and a broken one a discarded value; neither is an object, so one check
// in the caller covers both.
nlohmann::json Index() {
    const std::optional<std::string> text = ReadAsset("Sounds/index.json");
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}


// Root mean square, the clip's average level: a constant 0.5 gives 0.5. An empty clip counts as
// silent, which avoids dividing by zero.
double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (const float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// Spectral centroid in Hz of the clip's first 2048 samples (a Hann-windowed DFT).
double Centroid(const Wav& wav) {
    constexpr int kN = 2048;
    // The frame starts as zeros, so a clip shorter than 2048 samples is padded and still gets the
    // full transform.
    std::vector<double> frame(kN, 0.0);
    for (int i = 0; i < kN && i < static_cast<int>(wav.samples.size()); ++i) {
        // The window falls to 0 at both ends of the frame; a hard cut there would smear energy
        // over the spectrum and shift the result.
        frame[i] = wav.samples[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kN - 1)));
    }
    double weighted = 0, total = 0;
    // Bin 0 is only the constant offset, and the upper half mirrors the lower for real input, so
    // neither is summed.
    for (int k = 1; k < kN / 2; ++k) {
        double re = 0, im = 0;
        const double w = 2 * std::numbers::pi * k / kN;
        for (int n = 0; n < kN; ++n) {
            re += frame[n] * std::cos(w * n);
            im -= frame[n] * std::sin(w * n);
        }
        const double magnitude = std::sqrt(re * re + im * im);
        // Turns the bin number into Hz before weighting: at 44100, bin 100 stands for 100 * 44100
        // / 2048, about 2153 Hz.
        weighted += magnitude * k * wav.sampleRate / kN;
        total += magnitude;
    }
    return total > 0 ? weighted / total : 0;
}

void ExpectClipFormat(const std::string& path, const Wav& wav) {
    SCOPED_TRACE(path);
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_GT(Rms(wav.samples), 0.02) << "silent";
    // Compares by magnitude but returns the sample with its sign, hence the absolute value taken
    // again below.
    const float peak = *std::max_element(wav.samples.begin(), wav.samples.end(),
                                         [](float a, float b) { return std::abs(a) < std::abs(b); });
    // Just under full scale: a 16-bit sample of 32735 passes and 32736 does not.
    EXPECT_LT(std::abs(peak), 0.999f) << "clipped";
}

// Single fields hold one resource path as a string, the two groups hold arrays; the tests below
// rely on these shapes when they read the index.
TEST(Sounds, IndexNamesEveryClipOfTheSoundService) {
    const nlohmann::json index = Index();
    ASSERT_TRUE(index.is_object());
    const char* single[] = {"PanelSoundAudioClip", "clickSoundAudioClip", "spinWheelAudioClip", "coinAudioClip",
                            "BurstPopSound",       "MazePopAudioClip",    "PopitLudoAudioClip", "DiceAudioClip",
                            "CoinDeduction",       "completionSource",    "SlimeSource",        "StickerSound",
                            "SqueezyPop",          "MultiPop",            "backgroundSource"};
    for (const char* name : single) {
        ASSERT_TRUE(index.contains(name)) << name;
        EXPECT_TRUE(index[name].is_string()) << name;
    }
    ASSERT_TRUE(index["popClips"].is_array());
    EXPECT_EQ(index["popClips"].size(), 8u);
    ASSERT_TRUE(index["AppreciationClips"].is_array());
    EXPECT_GE(index["AppreciationClips"].size(), 1u);
}

TEST(Sounds, EveryClipIsAudibleMonoPcm) {
    const nlohmann::json index = Index();
    ASSERT_TRUE(index.is_object());
    for (const auto& [name, value] : index.items()) {
        // A single path becomes a list of one, so both shapes of entry go through the same loop.
        const std::vector<std::string> resources =
            value.is_array() ? value.get<std::vector<std::string>>() : std::vector<std::string>{value.get<std::string>()};
        for (const std::string& resource : resources) {
            std::string file;
            // LoadClip also reports the file it used, because the extension decides the storage
            // check below. A clip of exactly 0.25 seconds still has to be WAV.
            const std::optional<Wav> wav = LoadClip(resource, &file);
            ASSERT_TRUE(wav.has_value()) << name << ": " << resource << " missing or unreadable";
            ExpectClipFormat(resource, *wav);
            // Past a quarter second a clip is compressed; pops and clicks stay PCM, keeping their attack sharp.
            if (wav->Seconds() > 0.25) EXPECT_TRUE(file.ends_with(".ogg")) << file;
            else EXPECT_TRUE(file.ends_with(".wav") && wav->format == 1) << file;
            // The music is exempt here; its length has a test of its own.
            if (name != "backgroundSource") {
                EXPECT_LT(wav->Seconds(), 4.0) << resource << ": clips stay short";
            }
        }
    }
}

// Soft here means dull, not quiet: the first pop must have the lowest spectral centroid, whatever
// its level.
TEST(Sounds, PopsDifferAndTheSoftPopIsTheSoftest) {
    const nlohmann::json index = Index();
    ASSERT_TRUE(index["popClips"].is_array());
    std::vector<Wav> pops;
    std::vector<double> centroids;
    for (const auto& resource : index["popClips"]) {
        std::optional<Wav> wav = LoadClip(resource.get<std::string>());
        ASSERT_TRUE(wav.has_value()) << resource;
        EXPECT_LT(wav->Seconds(), 0.4) << resource << ": a pop is short";
        // Measured before the clip is moved into the list, since the move takes its samples away.
        centroids.push_back(Centroid(*wav));
        pops.push_back(std::move(*wav));
    }
    ASSERT_EQ(pops.size(), 8u);
    for (size_t i = 0; i < pops.size(); ++i) {
        for (size_t j = i + 1; j < pops.size(); ++j) {
            const bool lengthDiffers = pops[i].samples.size() != pops[j].samples.size();
            // The gap must exceed 3% of the higher value: 1000 and 1040 Hz differ by 40, above
            // 31.2, while 1000 and 1030 differ by 30, below 30.9. Equal lengths are fine if this
            // holds.
            const bool colourDiffers = std::abs(centroids[i] - centroids[j]) > 0.03 * std::max(centroids[i], centroids[j]);
            EXPECT_TRUE(lengthDiffers || colourDiffers) << "pops " << i << " and " << j << " sound alike";
        }
    }
    for (size_t k = 1; k < pops.size(); ++k) EXPECT_LT(centroids[0], centroids[k]) << "soft pop vs pop " << k;
}

// The seam (last sample to first) is a step like the clip's ordinary ones, not a click, and
// sound carries across it rather than fading to silence on both sides.
void ExpectSeamless(const std::vector<float>& s) {
    // Two stretches of 4410 samples, 0.1 seconds each at 44.1 kHz, are cut from the ends below; a
    // longer clip keeps them from overlapping.
    ASSERT_GT(s.size(), 8820u);
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // Puts the 99th percentile in place without a full sort. Taking that instead of the largest
    // step keeps a few sharp jumps inside the clip from excusing a bad seam.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const double usualStep = steps[steps.size() * 99 / 100];
    const double seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, usualStep);
    // An absolute cap as well, because in a rough clip even the usual step could be large enough
    // to hear.
    EXPECT_LT(seam, 0.1);
    const std::vector<float> head(s.begin(), s.begin() + 4410), tail(s.end() - 4410, s.end());
    // A fade to silence at both ends would pass the step checks easily, so each end must also
    // carry sound.
    EXPECT_GT(Rms(head), 0.02);
    EXPECT_GT(Rms(tail), 0.02);
}

TEST(Sounds, LoopingClipsLoopWithoutAClick) {
    const nlohmann::json index = Index();
    for (const char* field : {"backgroundSource", "SlimeSource"}) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(index.contains(field));
        const std::optional<Wav> clip = LoadClip(index[field].get<std::string>());
        ASSERT_TRUE(clip.has_value());
        ExpectSeamless(clip->samples);
    }
}

TEST(Sounds, MusicLastsTwentyToFortySeconds) {
    const nlohmann::json index = Index();
    ASSERT_TRUE(index.contains("backgroundSource"));
    const std::optional<Wav> music = LoadClip(index["backgroundSource"].get<std::string>());
    ASSERT_TRUE(music.has_value());
    EXPECT_GE(music->Seconds(), 20.0);
    EXPECT_LE(music->Seconds(), 40.0);
}

}  // namespace
}  // namespace tp::test
