// The clips of the sound service, written as "Sounds/<clip name>" (WAV, or Ogg Vorbis past a second), and Sounds/index.json,
// which tells the service's template which file each of its clip fields takes.
//
// [Pops]       the eight pop clips: 0 the soft pop, 1..7 the ordinary ones
// [Interface]  click, panel, spin wheel, coin in and coin out
// [Games]      dice, burst, maze, Ludo, sticker, step-game squeeze and multi pop, slime
// [Fanfares]   completion and the praise chimes
// [Index]      the generator

#include <cmath>
#include <numbers>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Generator.h"
#include "content/sounds/Synth.h"
#include "engine/core/Log.h"

namespace tp::content::sound {
namespace {

// Synthesises sound effects as sample buffers and writes them out with a JSON index. Most builders
// start from silence, layer sine blips, filtered noise, struck notes or bubble pops at offsets in
// seconds, then set the ending and the level last. Variation comes from noise generators with
// seeds written in the code, and each builder returns its own buffer. WriteSounds drives it all:
// it walks the clip table, then the two numbered families, and writes the index after them.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Praise indexes its motif table without a bounds check, so this count must not exceed the number
// of motifs there.
constexpr int kPraiseCount = 8;

// ---------------------------------------------------------------------------------------------
// [Pops]

// Each ordinary pop is its own bubble: higher ones are small and snappy, lower ones round and wet.
const PopVoice kPops[] = {
    {.startHz = 520, .endHz = 260, .dropSeconds = 0.030, .bodySeconds = 0.050, .attack = 0.004, .harmonic = 0.10,
     .noiseLevel = 0.12, .noiseHz = 1200, .noiseSeconds = 0.006, .clickLevel = 0.05, .length = 0.20, .gain = 0.85,
     .seed = 100},
    {.startHz = 1150, .endHz = 520, .dropSeconds = 0.016, .bodySeconds = 0.026, .noiseHz = 2600, .seed = 101},
    {.startHz = 950, .endHz = 430, .dropSeconds = 0.020, .bodySeconds = 0.032, .harmonic = 0.3, .noiseLevel = 0.3,
     .noiseHz = 2200, .seed = 102},
    {.startHz = 1400, .endHz = 640, .dropSeconds = 0.012, .bodySeconds = 0.020, .noiseLevel = 0.45, .noiseHz = 3200,
     .clickLevel = 0.4, .length = 0.15, .seed = 103},
    {.startHz = 780, .endHz = 360, .dropSeconds = 0.024, .bodySeconds = 0.040, .harmonic = 0.2, .noiseLevel = 0.3,
     .noiseHz = 2000, .length = 0.21, .seed = 104},
    {.startHz = 1250, .endHz = 480, .dropSeconds = 0.018, .bodySeconds = 0.030, .harmonic = 0.4, .noiseLevel = 0.4,
     .noiseHz = 2900, .seed = 105},
    {.startHz = 880, .endHz = 470, .dropSeconds = 0.014, .bodySeconds = 0.046, .harmonic = 0.15, .noiseLevel = 0.25,
     .noiseHz = 2300, .length = 0.22, .seed = 106},
    {.startHz = 1600, .endHz = 700, .dropSeconds = 0.010, .bodySeconds = 0.018, .noiseLevel = 0.5, .noiseHz = 3800,
     .clickLevel = 0.45, .length = 0.14, .seed = 107},
};

// The index goes straight into kPops, so it must be 0 to 7.
Samples PopClip(int index) {
    Samples s = Pop(kPops[index]);
    if (index == 0) {
        Filter(s, Biquad::LowPass(2400, 0.7));  // the soft dimple has no snap
        // Filtering changes the level, so it has to be set again afterwards.
        Normalize(s, 0.8);
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// [Interface]

// A decaying sine blip from `at` seconds on.
void AddBlip(Samples& s, double at, double hz, double decay, double gain) {
    // The offset is cut down to a whole sample: 0.075 s at 44.1 kHz is 3307.5, so sample 3307. It
    // must not be negative; one past the end adds nothing, because the loop never runs and the
    // buffer never grows.
    const auto start = static_cast<size_t>(at * kRate);
    for (size_t i = start; i < s.size(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        // `decay` is the time to fall to 1/e, about 37%. The last factor ramps the level up over
        // 0.8 ms so the blip doesn't begin with a jump. Adding instead of assigning lets blips
        // share a buffer.
        s[i] += static_cast<float>(gain * std::exp(-t / decay) * std::sin(kTwoPi * hz * t) * std::min(1.0, t / 0.0008));
    }
}

// Filtered noise with an exponential fall from `at` seconds on.
void AddNoiseBurst(Samples& s, double at, Biquad filter, double decay, double gain, uint64_t seed) {
    // The generator and the by-value filter belong to this call, so bursts don't disturb each
    // other's state, and the seed alone picks the noise.
    Noise noise(seed);
    const auto start = static_cast<size_t>(at * kRate);
    for (size_t i = start; i < s.size(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        // The noise fades before it enters the filter, so a resonant filter can still ring after
        // its input has died away.
        s[i] += static_cast<float>(gain) * filter.Run(noise.Next() * static_cast<float>(std::exp(-t / decay)));
    }
}

Samples Click() {
    Samples s = Silence(0.06);
    AddBlip(s, 0, 1900, 0.006, 0.8);
    AddBlip(s, 0, 3800, 0.003, 0.3);
    AddNoiseBurst(s, 0, Biquad::BandPass(4200, 1.5), 0.002, 1.5, 11);
    FadeOut(s, 0.01);
    Normalize(s, 0.7);
    return s;
}

// Three layers: a tone gliding up, a swish of noise and a short high ping at 0.05 s.
Samples PanelWhoosh() {
    Samples s = Silence(0.32);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch starts at 320 Hz and approaches 760 Hz; at 0.05 s it has covered 63% of the
        // way, about 598 Hz.
        const double hz = 320 + 440 * (1 - std::exp(-t / 0.05));
        // With a moving pitch the phase has to be summed sample by sample; sin(2 pi * hz * t)
        // would jump ahead of the intended frequency.
        phase += kTwoPi * hz / kRate;
        s[i] += static_cast<float>(0.7 * std::min(1.0, t / 0.005) * std::exp(-t / 0.07) * std::sin(phase));
    }
    Samples swish = Silence(0.32);
    Noise noise(12);
    for (size_t i = 0; i < swish.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A half sine that peaks at 0.12 s and is back to nothing at 0.24 s, where the clamp holds
        // it. Squaring it below softens both ends.
        const double swell = std::sin(std::numbers::pi * std::min(1.0, t / 0.24));
        swish[i] = static_cast<float>(swell * swell * noise.Next());
    }
    SweptBandPass(swish, [](double t) { return 900 + 9000 * t; }, 2.0);  // it rises as the panel grows
    Mix(s, swish, 0, 0.8);
    Filter(s, Biquad::LowPass(5000, 0.7));
    const Strike ping{.hz = MidiHz(88), .seconds = 0.05, .release = 0.18, .gain = 0.35};
    AddStrike(s, 0.05, ping, kGlockenspiel);
    // Sets the exact length again after the strike, so the fade ends on the clip's last sample.
    s.resize(static_cast<size_t>(0.32 * kRate));
    FadeOut(s, 0.05);
    Normalize(s, 0.7);
    return s;
}

Samples SpinWheel() {
    Samples s = Silence(3.0);
    double t = 0;
    double gap = 0.04;
    uint64_t seed = 200;
    // Stopping at 2.7 s leaves room for the last tick to die away. With gaps growing from 0.04 s
    // by 5.5% each, this gives 29 ticks, the last near 2.53 s after a gap of about 0.17 s.
    while (t < 2.7) {
        // Ticks get quieter along with the slowing, from full level towards 0.45 at 2.7 s.
        const double fade = 1.0 - 0.55 * t / 2.7;
        AddBlip(s, t, 2300, 0.004, 0.6 * fade);
        AddBlip(s, t, 1150, 0.007, 0.3 * fade);
        // A new seed for each tick keeps the noise from repeating exactly.
        AddNoiseBurst(s, t, Biquad::BandPass(3500, 2.0), 0.0015, 1.2 * fade, seed++);
        t += gap;
        gap *= 1.055;  // the pointer slows as the wheel loses speed
    }
    FadeOut(s, 0.05);
    Normalize(s, 0.7);
    return s;
}

// Two rising notes, B5 and then a longer, louder E6 at 0.075 s.
Samples CoinIn() {
    Samples s = Silence(0.7);
    AddStrike(s, 0.0, {.hz = MidiHz(83), .seconds = 0.06, .attack = 0.001, .release = 0.05, .gain = 0.7},
              kGlockenspiel);
    AddStrike(s, 0.075, {.hz = MidiHz(88), .seconds = 0.4, .attack = 0.001, .release = 0.2, .gain = 1.0},
              kGlockenspiel);
    // Three times the second note's frequency, starting with it, so it is heard as added
    // brightness and not as a third note.
    AddBlip(s, 0.075, MidiHz(88) * 3, 0.08, 0.12);
    s.resize(static_cast<size_t>(0.7 * kRate));
    FadeOut(s, 0.08);
    Normalize(s, 0.8);
    return s;
}

// The counterpart of CoinIn: three falling notes 0.06 s apart at gains 1.0, 0.8 and 0.6, each with
// a tiny tick of high noise.
Samples CoinOut() {
    Samples s = Silence(0.5);
    const double notes[] = {88, 83, 79};
    for (int i = 0; i < 3; ++i) {
        AddStrike(s, 0.06 * i,
                  {.hz = MidiHz(notes[i]), .seconds = 0.05, .attack = 0.001, .release = 0.12, .gain = 1.0 - 0.2 * i},
                  kGlockenspiel);
        AddNoiseBurst(s, 0.06 * i, Biquad::HighPass(6000, 0.7), 0.004, 0.25, 300 + static_cast<uint64_t>(i));
    }
    s.resize(static_cast<size_t>(0.5 * kRate));
    Filter(s, Biquad::LowPass(6000, 0.7));
    FadeOut(s, 0.08);
    Normalize(s, 0.7);
    return s;
}

// ---------------------------------------------------------------------------------------------
// [Games]

Samples DiceRoll() {
    Samples s = Silence(1.0);
    Noise pick(400);
    // Waits before each knock, not absolute times. They add up to 0.78 s, which leaves 0.22 s of
    // the clip for the last knock.
    const double gaps[] = {0.0, 0.07, 0.05, 0.09, 0.06, 0.11, 0.08, 0.14, 0.18};
    double t = 0;
    double level = 1;
    for (int i = 0; i < 9; ++i) {
        t += gaps[i];
        // `pick` is drawn twice per knock, here and for the blip below. Adding or reordering draws
        // changes the knocks that follow.
        AddNoiseBurst(s, t, Biquad::BandPass(pick.Uniform(1300, 2600), 2.5), 0.004, 2.2 * level,
                      410 + static_cast<uint64_t>(i));
        AddBlip(s, t, pick.Uniform(700, 1400), 0.012, 0.5 * level);
        // Each knock loses 13%, so the ninth plays at about a third of the first.
        level *= 0.87;
    }
    FadeOut(s, 0.05);
    Normalize(s, 0.8);
    return s;
}

Samples BurstPop() {
    Samples s = Pop({.startHz = 1450, .endHz = 520, .dropSeconds = 0.011, .bodySeconds = 0.03, .noiseLevel = 0.6,
                     .noiseHz = 3500, .noiseSeconds = 0.006, .clickLevel = 0.5, .length = 0.16, .seed = 500});
    return s;
}

// A drop-like plip: the pitch rises instead of falling, so the maze ball's pops stand apart.
Samples MazePop() {
    Samples s = Silence(0.16);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Rises from 480 Hz towards 1180 Hz, most of it within the first 0.05 s.
        const double hz = 480 + 700 * (1 - std::exp(-t / 0.025));
        phase += kTwoPi * hz / kRate;
        s[i] = static_cast<float>(std::min(1.0, t / 0.002) * std::exp(-t / 0.035) * std::sin(phase));
    }
    AddNoiseBurst(s, 0, Biquad::BandPass(2500, 1.2), 0.003, 1.0, 600);
    FadeOut(s, 0.03);
    Normalize(s, 0.85);
    return s;
}

Samples LudoPop() {
    Samples s = Pop({.startHz = 820, .endHz = 380, .dropSeconds = 0.02, .bodySeconds = 0.05, .harmonic = 0.2,
                     .noiseLevel = 0.3, .noiseHz = 2100, .length = 0.2, .seed = 700});
    AddBlip(s, 0, 230, 0.03, 0.5);  // the wooden knock of the board under the piece
    // The knock is added to a finished pop, so the ending and the level are set again.
    FadeOut(s, 0.03);
    Normalize(s, 0.9);
    return s;
}

Samples StickerSparkle() {
    Samples s = Silence(0.9);
    const double notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        AddStrike(s, 0.045 * i, {.hz = MidiHz(notes[i]), .seconds = 0.08, .attack = 0.001, .release = 0.3, .gain = 0.8},
                  kGlockenspiel);
    }
    AddNoiseBurst(s, 0.05, Biquad::HighPass(7000, 0.7), 0.25, 0.12, 800);
    s.resize(static_cast<size_t>(0.9 * kRate));
    FadeOut(s, 0.15);
    Normalize(s, 0.7);
    return s;
}

Samples Squeeze() {
    Samples s = Silence(0.36);
    double phase = 0;
    Biquad formant = Biquad::BandPass(1400, 1.5);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch climbs from 600 to 1300 Hz over 0.2 s and then holds, with a wobble of 5%
        // either way 18 times a second.
        const double hz = (600 + 700 * std::min(1.0, t / 0.2)) * (1 + 0.05 * std::sin(kTwoPi * 18 * t));
        phase += kTwoPi * hz / kRate;
        // Full level after 0.02 s, held until 0.2 s, silent from 0.25 s. The outer max keeps the
        // level from going negative after that.
        const double env = std::min(1.0, t / 0.02) * std::max(0.0, 1 - std::max(0.0, t - 0.2) / 0.05);
        const double tone = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase);
        s[i] = static_cast<float>(0.5 * env * tone + 1.5 * formant.Run(static_cast<float>(env * tone)));
    }
    // The squeak is levelled before the pop goes in, so the balance between them doesn't depend on
    // how loud the raw tone came out.
    Normalize(s, 0.6);
    // The pop enters at 0.22 s, while the squeak is dying, so it sounds like the release.
    Mix(s, Pop(kPops[2]), 0.22, 0.9);
    s.resize(static_cast<size_t>(0.36 * kRate));
    FadeOut(s, 0.03);
    Normalize(s, 0.85);
    return s;
}

Samples MultiPop() {
    Samples s = Silence(0.55);
    Noise pick(900);
    const int order[] = {3, 1, 5, 2, 7, 4};
    double t = 0;
    for (const int k : order) {
        Mix(s, Pop(kPops[k]), t, pick.Uniform(0.55, 1.0));
        // Gaps of 35 to 65 ms let the pops overlap. The sixth starts by 0.325 s at the latest, so
        // its 0.21 s fits inside the 0.55 s clip.
        t += pick.Uniform(0.035, 0.065);
    }
    s.resize(static_cast<size_t>(0.55 * kRate));
    FadeOut(s, 0.05);
    Normalize(s, 0.9);
    return s;
}

// Wet clumps of low noise under a slow wah, with a few bubbles breaking the surface. The slime
// toy holds it playing while the slime is kneaded, so it is made as a seamless loop.
Samples SlimeSquelch() {
    // kFold is extra material rendered past the loop length, for MakeLoop to use at the seam.
    constexpr double kLoop = 1.6, kFold = 0.3;
    Samples s = Silence(kLoop + kFold);
    Noise noise(1000);
    Noise lumps(1001);
    double clump = 0;
    double clumpTarget = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Picks a new loudness every 2205 samples, 50 ms at 44.1 kHz. Sample 0 qualifies too, so a
        // target is set before its first use.
        if (i % 2205 == 0) clumpTarget = lumps.Uniform(0.1, 1.0);
        // Closes 0.2% of the distance per sample, a time constant of about 500 samples or 11 ms,
        // so the loudness glides between clumps instead of stepping.
        clump += (clumpTarget - clump) * 0.002;
        s[i] = static_cast<float>(clump * noise.Next());
    }
    SweptBandPass(s, [](double t) {
        // The filter's centre swings between 260 and 1060 Hz about 2.7 times a second; the inner
        // sine speeds it up and slows it down so it sounds less mechanical.
        return 260 + 800 * (0.5 + 0.5 * std::sin(kTwoPi * 2.7 * t + 1.3 * std::sin(kTwoPi * 0.9 * t)));
    }, 3.0);
    Filter(s, Biquad::LowPass(1800, 0.7));
    Normalize(s, 0.6);
    Noise when(1002);
    // Bubbles start no later than 1.4 s and last 0.16 s, so they end before kLoop. They are mixed
    // in after the filters and so keep their brightness.
    for (int k = 0; k < 7; ++k) Mix(s, MazePop(), when.Uniform(0.05, kLoop - 0.2), when.Uniform(0.12, 0.25));
    s.resize(static_cast<size_t>((kLoop + kFold) * kRate));
    // There is no FadeOut here, unlike in the other builders: it would leave a dip on every pass
    // of the loop.
    MakeLoop(s, kFold);
    Normalize(s, 0.8);
    return s;
}

// ---------------------------------------------------------------------------------------------
// [Fanfares]

const std::vector<Partial> kBrass = {{1, 1.0, 2.0}, {2, 0.55, 1.6}, {3, 0.4, 1.2}, {4, 0.28, 1.0},
                                     {5, 0.2, 0.8},  {6, 0.14, 0.7}, {7, 0.09, 0.6}, {8, 0.06, 0.5}};

Samples Completion() {
    Samples s = Silence(2.2);
    const double run[] = {67, 72, 76};
    // The run steps every 0.12 s, so the chord at 0.36 s lands where a fourth note would. Adding
    // 12 semitones doubles the frequency, which puts the bells an octave above the brass.
    for (int i = 0; i < 3; ++i) {
        const Strike note{.hz = MidiHz(run[i]), .seconds = 0.11, .attack = 0.02, .release = 0.06, .gain = 0.5};
        AddStrike(s, 0.12 * i, note, kBrass);
        AddStrike(s, 0.12 * i, {.hz = MidiHz(run[i] + 12), .seconds = 0.1, .release = 0.2, .gain = 0.35},
                  kGlockenspiel);
    }
    const double chord[] = {72, 76, 79, 84};
    for (const double n : chord) {
        AddStrike(s, 0.36, {.hz = MidiHz(n), .seconds = 1.1, .attack = 0.025, .release = 0.5, .gain = 0.38}, kBrass);
    }
    AddStrike(s, 0.36, {.hz = MidiHz(96), .seconds = 0.3, .release = 0.6, .gain = 0.4}, kGlockenspiel);
    AddStrike(s, 0.48, {.hz = MidiHz(91), .seconds = 0.3, .release = 0.6, .gain = 0.3}, kGlockenspiel);
    AddNoiseBurst(s, 0.36, Biquad::HighPass(6500, 0.7), 0.35, 0.07, 1100);  // sleigh-bell shimmer
    s.resize(static_cast<size_t>(2.2 * kRate));
    Filter(s, Biquad::LowPass(7000, 0.7));
    FadeOut(s, 0.4);
    Normalize(s, 0.85);
    return s;
}

// One happy chime motif per praise picture, in the order of the praise pictures.
Samples Praise(int index) {
    static const std::vector<std::vector<double>> kMotifs = {
        {72, 76, 79, 84},     {79, 84, 88},         {76, 79, 83, 86, 88}, {84, 79, 84, 88},
        {72, 79, 84, 88, 91}, {77, 81, 84, 89},     {74, 78, 81, 86},     {84, 88, 91, 96, 91, 96},
    };
    // Unchecked, so the index must stay within the table.
    const std::vector<double>& motif = kMotifs[static_cast<size_t>(index)];
    Samples s = Silence(1.2);
    for (size_t i = 0; i < motif.size(); ++i) {
        // The final note is held five times as long and struck harder, so the motif comes to rest
        // on it.
        const bool last = i + 1 == motif.size();
        const double at = 0.09 * static_cast<double>(i);
        AddStrike(s, at, {.hz = MidiHz(motif[i]), .seconds = last ? 0.4 : 0.08, .release = 0.3, .gain = last ? 1.0 : 0.75},
                  kGlockenspiel);
        AddStrike(s, at, {.hz = MidiHz(motif[i] - 12), .seconds = last ? 0.4 : 0.08, .release = 0.25, .gain = 0.3},
                  kBellPiano);
    }
    // The shimmer starts with the last note: 0.27 s in for a motif of four, 0.45 s for one of six.
    // An empty motif would make size() - 1 wrap around.
    AddNoiseBurst(s, 0.09 * static_cast<double>(motif.size() - 1), Biquad::HighPass(7500, 0.7), 0.3, 0.1,
                  1200 + static_cast<uint64_t>(index));
    s.resize(static_cast<size_t>(1.2 * kRate));
    FadeOut(s, 0.25);
    Normalize(s, 0.8);
    return s;
}

// ---------------------------------------------------------------------------------------------
// [Index]

struct Clip {
    // Serves as both the file name and the index key, so it has to be unique and match the
    // template exactly.
    const char* field;  // the clip field of the sound service's template
    Samples (*make)();
};

// A new row is enough to add a single clip: WriteSounds takes both the file and the index entry
// from it.
const Clip kClips[] = {
    {"PanelSoundAudioClip", PanelWhoosh}, {"clickSoundAudioClip", Click},  {"spinWheelAudioClip", SpinWheel},
    {"coinAudioClip", CoinIn},            {"BurstPopSound", BurstPop},     {"MazePopAudioClip", MazePop},
    {"PopitLudoAudioClip", LudoPop},      {"DiceAudioClip", DiceRoll},     {"CoinDeduction", CoinOut},
    {"completionSource", Completion},     {"SlimeSource", SlimeSquelch},   {"StickerSound", StickerSparkle},
    {"SqueezyPop", Squeeze},              {"MultiPop", MultiPop},
};

bool WriteSounds(const Context& ctx) {
    const std::filesystem::path dir = ctx.out / "Sounds";
    nlohmann::ordered_json index;
    bool ok = true;
    for (const Clip& clip : kClips) {
        // The write stands before `&& ok` so that it still runs after an earlier failure; the
        // other order would skip the remaining clips.
        ok = WriteClip(dir / (std::string(clip.field) + ".wav"), clip.make()) && ok;
        // Index paths leave out the file extension.
        index[clip.field] = std::string("Sounds/") + clip.field;
    }
    index["popClips"] = nlohmann::ordered_json::array();
    for (int i = 0; i < 8; ++i) {
        ok = WriteClip(dir / "popClips" / (std::to_string(i) + ".wav"), PopClip(i)) && ok;
        // The position in the array equals the number in the file name, so pop 0 stays the soft
        // one.
        index["popClips"].push_back("Sounds/popClips/" + std::to_string(i));
    }
    index["AppreciationClips"] = nlohmann::ordered_json::array();
    for (int i = 0; i < kPraiseCount; ++i) {
        ok = WriteClip(dir / "AppreciationClips" / (std::to_string(i) + ".wav"), Praise(i)) && ok;
        index["AppreciationClips"].push_back("Sounds/AppreciationClips/" + std::to_string(i));
    }
    // Only the name is recorded here; the clip itself is written by the music generator in
    // Music.cpp.
    index["backgroundSource"] = "Music/Theme";
    // The index is written even if some clips failed; those failures are still reported through
    // the returned `ok`.
    if (!WriteIfChanged(dir / "index.json", index.dump(2) + "\n")) {
        Log::Error("sounds: cannot write Sounds/index.json");
        return false;
    }
    return ok;
}

// Ties WriteSounds to the name "sounds"; nothing else in this file refers to the function.
const Register reg{"sounds", WriteSounds};

}  // namespace
}  // namespace tp::content::sound
