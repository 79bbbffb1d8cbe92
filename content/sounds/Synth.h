#pragma once
// The sound workshop: everything the clips and the music are built from. Every voice renders
// into a float buffer at kRate; all randomness comes from a seeded Noise, so a build always makes
// the same bytes.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tp::content::sound {

constexpr int kRate = 44100;
constexpr float kOggQuality = 0.4f;  // about 64 kbit/s mono: no audible loss on these sounds
using Samples = std::vector<float>;

// Seeded white noise in [-1, 1] (xorshift64*).
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    float Next();
    double Uniform(double lo, double hi);  // both ends included
private:
    uint64_t state_ = 1;
};

// A second-order filter (the cookbook forms).
class Biquad {
public:
    static Biquad LowPass(double hz, double q);
    static Biquad HighPass(double hz, double q);
    static Biquad BandPass(double hz, double q);  // unit gain at the centre
    float Run(float x);
    void Retune(const Biquad& other);  // takes other's coefficients, keeps this filter's state
private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;  // normalised coefficients
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;           // state
};

// One decaying sine partial of a struck tone.
struct Partial {
    double ratio = 1;     // of the fundamental
    double gain = 1;
    double decay = 1;     // seconds to fall by 1/e
};

// A struck tone (bell, piano, glockenspiel) of `seconds`, then a short release to silence.
struct Strike {
    double hz = 440;
    double seconds = 0.5;   // how long the key is held
    double attack = 0.004;
    double release = 0.12;
    double gain = 1;
};

// A silicone pop: a resonant body whose pitch drops fast, a noise burst and a tiny click.
struct PopVoice {
    double startHz = 900;
    double endHz = 420;
    double dropSeconds = 0.02;   // pitch fall time constant
    double bodySeconds = 0.04;   // body decay time constant
    double attack = 0.0012;
    double harmonic = 0.25;      // second-harmonic share of the body
    double noiseLevel = 0.35;
    double noiseHz = 2500;
    double noiseSeconds = 0.004;
    double clickLevel = 0.3;
    double length = 0.18;
    double gain = 1;
    uint64_t seed = 1;
};

// Rendering
Samples Silence(double seconds);
Samples Pop(const PopVoice& voice);
void AddStrike(Samples& into, double atSeconds, const Strike& strike, std::span<const Partial> partials);
void AddStrikeLooped(Samples& loop, int64_t atSample, const Strike& strike, std::span<const Partial> partials);
void Mix(Samples& into, const Samples& clip, double atSeconds, double gain = 1);

// Shaping
void Normalize(Samples& samples, double peak);
void FadeIn(Samples& samples, double seconds);
void FadeOut(Samples& samples, double seconds);
// Folds the last `seconds` over the start with a crossfade, so the clip loops without a seam.
void MakeLoop(Samples& samples, double seconds);
void Filter(Samples& samples, Biquad filter);
// A band-pass whose centre follows hzAt(seconds), retuned every few milliseconds.
void SweptBandPass(Samples& samples, double (*hzAt)(double seconds), double q);

// Timbres
extern const std::vector<Partial> kGlockenspiel;
extern const std::vector<Partial> kBellPiano;
extern const std::vector<Partial> kSoftBass;

double MidiHz(double note);

// Writes a clip under the asset folder, WAV or Ogg Vorbis by its length (the path's extension is
// chosen here); false (and a log line) when it cannot.
bool WriteClip(const std::filesystem::path& path, const Samples& samples);

}  // namespace tp::content::sound
