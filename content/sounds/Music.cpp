// "Music/Theme" (Ogg Vorbis): the background loop, arranged from "Jingle Bells" (James Lord Pierpont,
// 1857, public domain): the first half of the verse, then the chorus, in G major, with a bell
// piano melody, an oom-pah bass, soft off-beat chords and sleigh bells. Every voice is mixed into
// a circular buffer of exactly 96 beats, so a tail that rings past the end sounds at the start and
// the loop has no seam.

#include <cmath>
#include <cstdint>

#include "content/Generator.h"
#include "content/sounds/Synth.h"

namespace tp::content::sound {
namespace {

constexpr int64_t kSamplesPerBeat = 15750;  // 168 beats a minute at 44.1 kHz, exactly
constexpr int kBeatsPerBar = 4;

struct Note {
    double beats = 1;
    int midi = 0;  // 0: a rest
};

// MIDI numbers of the tune's notes.
constexpr int D4 = 62, E4 = 64, Fs4 = 66, G4 = 67, A4 = 69, B4 = 71, C5 = 72, D5 = 74;

const Note kMelody[] = {
    // Dashing through the snow, in a one-horse open sleigh,
    {1, D4}, {1, B4}, {1, A4}, {1, G4}, {3, D4}, {0.5, D4}, {0.5, D4},
    {1, D4}, {1, B4}, {1, A4}, {1, G4}, {3, E4}, {1, 0},
    // o'er the fields we go, laughing all the way.
    {1, E4}, {1, C5}, {1, B4}, {1, A4}, {3, Fs4}, {1, 0},
    {1, D5}, {1, D5}, {1, C5}, {1, A4}, {4, B4},
    // Jingle bells, jingle bells, jingle all the way;
    {1, B4}, {1, B4}, {2, B4}, {1, B4}, {1, B4}, {2, B4},
    {1, B4}, {1, D5}, {1.5, G4}, {0.5, A4}, {4, B4},
    // oh what fun it is to ride in a one-horse open sleigh, hey!
    {1, C5}, {1, C5}, {1.5, C5}, {0.5, C5}, {1, C5}, {1, B4}, {1, B4}, {0.5, B4}, {0.5, B4},
    {1, B4}, {1, A4}, {1, A4}, {1, B4}, {2, A4}, {2, D5},
    // Jingle bells, jingle bells, jingle all the way;
    {1, B4}, {1, B4}, {2, B4}, {1, B4}, {1, B4}, {2, B4},
    {1, B4}, {1, D5}, {1.5, G4}, {0.5, A4}, {4, B4},
    // oh what fun it is to ride in a one-horse open sleigh!
    {1, C5}, {1, C5}, {1.5, C5}, {0.5, C5}, {1, C5}, {1, B4}, {1, B4}, {0.5, B4}, {0.5, B4},
    {1, D5}, {1, D5}, {1, C5}, {1, A4}, {4, G4},
};

struct Chord {
    int root = 43;         // bass on beat 1
    int fifth = 50;        // bass on beat 3
    int tones[3] = {};     // the off-beat chord
};

constexpr Chord kG{43, 50, {55, 59, 62}};
constexpr Chord kC{48, 43, {55, 60, 64}};
constexpr Chord kAm{45, 52, {57, 60, 64}};
constexpr Chord kD{50, 45, {57, 62, 66}};
constexpr Chord kD7{50, 45, {57, 60, 66}};
constexpr Chord kA7{45, 52, {55, 61, 64}};

const Chord kBars[] = {
    kG, kG, kG, kC, kAm, kD, kD7, kG,      // verse
    kG, kG, kG, kG, kC, kG, kA7, kD7,      // chorus
    kG, kG, kG, kG, kC, kG, kD7, kG,
};

constexpr int kBarCount = static_cast<int>(sizeof(kBars) / sizeof(kBars[0]));
constexpr int64_t kLoopSamples = kSamplesPerBeat * kBeatsPerBar * kBarCount;

int64_t At(double beat) { return static_cast<int64_t>(std::llround(beat * kSamplesPerBeat)); }

double Seconds(double beats) { return beats * static_cast<double>(kSamplesPerBeat) / kRate; }

// One shake of the sleigh bells: a cluster of high metal partials with a hiss.
Samples Jingle(uint64_t seed) {
    Samples s = Silence(0.12);
    Noise noise(seed);
    const double partials[] = {4200, 5300, 6100, 7400, 8900};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double ring = 0;
        for (const double hz : partials) ring += std::sin(2 * 3.14159265358979 * hz * t + hz);
        s[i] = static_cast<float>(std::exp(-t / 0.03) * (0.15 * ring + 0.8 * noise.Next()));
    }
    Filter(s, Biquad::HighPass(4500, 0.7));
    FadeOut(s, 0.02);
    return s;
}

void MixLooped(Samples& loop, const Samples& clip, int64_t at, double gain) {
    const auto n = static_cast<int64_t>(loop.size());
    for (size_t i = 0; i < clip.size(); ++i) {
        loop[static_cast<size_t>((at + static_cast<int64_t>(i)) % n)] += static_cast<float>(clip[i] * gain);
    }
}

Samples Theme() {
    Samples loop(static_cast<size_t>(kLoopSamples), 0.0f);

    double beat = 0;
    for (const Note& note : kMelody) {
        if (note.midi != 0) {
            const Strike key{.hz = MidiHz(note.midi), .seconds = Seconds(note.beats * 0.92), .attack = 0.004,
                             .release = 0.18, .gain = 0.55};
            AddStrikeLooped(loop, At(beat), key, kBellPiano);
            if (beat >= 32) {  // the chorus sparkles with a glockenspiel an octave up
                const Strike bell{.hz = MidiHz(note.midi + 12), .seconds = Seconds(0.4), .attack = 0.002,
                                  .release = 0.25, .gain = 0.12};
                AddStrikeLooped(loop, At(beat), bell, kGlockenspiel);
            }
        }
        beat += note.beats;
    }

    for (int bar = 0; bar < kBarCount; ++bar) {
        const Chord& chord = kBars[bar];
        const double start = bar * kBeatsPerBar;
        const Strike root{.hz = MidiHz(chord.root), .seconds = Seconds(1.6), .attack = 0.008, .release = 0.15,
                          .gain = 0.5};
        const Strike fifth{.hz = MidiHz(chord.fifth), .seconds = Seconds(1.6), .attack = 0.008, .release = 0.15,
                           .gain = 0.42};
        AddStrikeLooped(loop, At(start), root, kSoftBass);
        AddStrikeLooped(loop, At(start + 2), fifth, kSoftBass);
        for (const double offBeat : {1.0, 3.0}) {
            for (const int tone : chord.tones) {
                const Strike pah{.hz = MidiHz(tone), .seconds = Seconds(0.45), .attack = 0.006, .release = 0.12,
                                 .gain = 0.13};
                AddStrikeLooped(loop, At(start + offBeat), pah, kBellPiano);
            }
        }
    }

    const Samples shakes[] = {Jingle(31), Jingle(32), Jingle(33), Jingle(34)};
    for (int eighth = 0; eighth < kBarCount * kBeatsPerBar * 2; ++eighth) {
        const double gain = eighth % 2 == 0 ? 0.06 : 0.035;
        MixLooped(loop, shakes[eighth % 4], At(eighth * 0.5), gain);
    }

    Normalize(loop, 0.75);
    return loop;
}

bool WriteMusic(const Context& ctx) { return WriteClip(ctx.out / "Music" / "Theme", Theme()); }

const Register reg{"music", WriteMusic};

}  // namespace
}  // namespace tp::content::sound
