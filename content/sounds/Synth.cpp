/*
 * Builds clips by adding decaying sines, filtered noise and falling tones into float buffers, then
 * shapes them and writes them to disk. AddStrike and AddStrikeLooped share RenderPartial and
 * choose where its samples land, while Pop runs its own oscillator and filters. Mixing and
 * striking add to what a buffer holds, so sums may pass 1 until Normalize scales them or an
 * encoder clamps them.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/Generator.h"
#include "content/sounds/Ogg.h"
#include "content/sounds/Wav.h"
#include "engine/core/Log.h"

namespace tp::content::sound {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest sample, so 0.18 s gives 7938. Callers that cast the result to size_t need
// seconds that are not negative.
int64_t ToSamples(double seconds) { return static_cast<int64_t>(std::llround(seconds * kRate)); }

// Renders one struck partial through a rotating phasor, so long music needs no sin() per sample.
template <class Put>
void RenderPartial(const Strike& strike, const Partial& partial, Put put) {
    const double hz = strike.hz * partial.ratio;
    // The limit is 19845 Hz, a little under half the sample rate; a partial above it would fold
    // back as a false lower tone.
    if (hz >= kRate * 0.45) return;  // above what the clip can carry
    const int64_t held = ToSamples(strike.seconds);
    const int64_t tail = ToSamples(strike.release);
    const int64_t total = held + tail;
    // At least one sample, so that the ramp below never divides by zero.
    const int64_t attack = std::max<int64_t>(1, ToSamples(strike.attack));
    const double w = kTwoPi * hz / kRate;
    const double cw = std::cos(w);
    const double sw = std::sin(w);
    // The factor per sample that multiplies up to 1/e after partial.decay seconds.
    const double fall = std::exp(-1.0 / (partial.decay * kRate));
    // The phasor starts at angle 0, so its sine part y is 0 and the tone begins without a jump.
    double x = 1.0;
    double y = 0.0;
    double level = strike.gain * partial.gain;
    for (int64_t i = 0; i < total; ++i) {
        double env = level;
        if (i < attack) env *= static_cast<double>(i) / static_cast<double>(attack);
        // The factor is 1 at the first release sample and 0.5 halfway; the partial's own decay
        // keeps running underneath.
        if (i >= held) {
            const double t = static_cast<double>(i - held) / static_cast<double>(std::max<int64_t>(1, tail));
            env *= 0.5 * (1.0 + std::cos(std::numbers::pi * t));  // a raised-cosine release
        }
        put(i, static_cast<float>(env * y));
        // Turns (x, y) by the angle w. The new x waits in nx because the next line still needs the
        // old one.
        const double nx = x * cw - y * sw;
        y = x * sw + y * cw;
        x = nx;
        level *= fall;
        // Rounding slowly changes the phasor's length, which would change the loudness; every 1024
        // samples it is scaled back to 1.
        if ((i & 1023) == 0) {  // keep the phasor on the unit circle
            const double r = std::sqrt(x * x + y * y);
            x /= r;
            y /= r;
        }
    }
}

}  // namespace

// The shifts never turn a non-zero state into zero, and the constructor replaces a zero seed, so
// the sequence cannot get stuck.
float Noise::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits over 2^52 give 0 up to just under 2, then 1 is taken off; the cast to float
    // can round the largest values up to 1.
    return static_cast<float>(static_cast<double>(v >> 11) / static_cast<double>(1ull << 52) - 1.0);
}

// Uses up one draw of the same sequence as Next, so an added call changes every later value from
// this Noise.
double Noise::Uniform(double lo, double hi) { return lo + (hi - lo) * 0.5 * (static_cast<double>(Next()) + 1.0); }

// Dividing by a0 here spares Run a division per sample. The b terms sum to the same as 1 + a1 +
// a2, so a constant input passes at gain 1.
Biquad Biquad::LowPass(double hz, double q) {
    const double w = kTwoPi * hz / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    Biquad f;
    f.b0_ = (1 - std::cos(w)) / 2 / a0;
    f.b1_ = (1 - std::cos(w)) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * std::cos(w) / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

// The b terms sum to zero, so a constant input dies away to nothing.
Biquad Biquad::HighPass(double hz, double q) {
    const double w = kTwoPi * hz / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    Biquad f;
    f.b0_ = (1 + std::cos(w)) / 2 / a0;
    f.b1_ = -(1 + std::cos(w)) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * std::cos(w) / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

// With b1 zero and b2 the negative of b0, both a constant and the highest frequency are blocked; a
// larger q narrows the band.
Biquad Biquad::BandPass(double hz, double q) {
    const double w = kTwoPi * hz / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    Biquad f;
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * std::cos(w) / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

// The history holds plain past inputs and outputs in double precision. Each older value must be
// moved before the newer one overwrites it.
float Biquad::Run(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// Assigning the whole filter would also replace the history and could click in the middle of a
// sound.
void Biquad::Retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

Samples Silence(double seconds) { return Samples(static_cast<size_t>(ToSamples(seconds)), 0.0f); }

Samples Pop(const PopVoice& v) {
    Samples out = Silence(v.length);
    Noise noise(v.seed);
    Biquad burst = Biquad::BandPass(v.noiseHz, 1.1);
    Biquad clickTone = Biquad::HighPass(3000, 0.7);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = v.endHz + (v.startHz - v.endHz) * std::exp(-t / v.dropSeconds);
        // Phase is summed step by step because the pitch moves: with the defaults it has fallen
        // from 900 to about 597 Hz after 0.02 s.
        phase += kTwoPi * hz / kRate;
        const double rise = std::min(1.0, t / v.attack);
        const double body = rise * std::exp(-t / v.bodySeconds) *
                            ((1 - v.harmonic) * std::sin(phase) + v.harmonic * std::sin(2 * phase + 0.6));
        // The noise fades before the filter, not after it, so the filter can ring on past the
        // burst.
        const double air = v.noiseLevel * burst.Run(noise.Next() * static_cast<float>(std::exp(-t / v.noiseSeconds)));
        const double tick = v.clickLevel * clickTone.Run(i < 3 ? (i == 0 ? 1.0f : -0.7f) : 0.0f);
        out[i] = static_cast<float>(body + 3.0 * air + tick);
    }
    // The fade takes at most 30 % of the clip: 0.03 s of the default 0.18 s, but 0.015 s of a 0.05
    // s one. It runs before Normalize, so the peak is measured on the final shape.
    FadeOut(out, std::min(0.03, v.length * 0.3));
    Normalize(out, 0.92 * v.gain);
    return out;
}

void AddStrike(Samples& into, double atSeconds, const Strike& strike, std::span<const Partial> partials) {
    const int64_t start = ToSamples(atSeconds);
    // Rounds the two lengths separately, as RenderPartial does, so the buffer is long enough for
    // every index it will put.
    const int64_t need = start + ToSamples(strike.seconds) + ToSamples(strike.release);
    if (need > static_cast<int64_t>(into.size())) into.resize(static_cast<size_t>(need), 0.0f);
    for (const Partial& p : partials) {
        RenderPartial(strike, p, [&](int64_t i, float s) { into[static_cast<size_t>(start + i)] += s; });
    }
}

// The loop keeps its length and a tail past the end wraps to the start: in 1000 samples, a strike
// at 900 puts its sample 150 at 50. The loop must not be empty.
void AddStrikeLooped(Samples& loop, int64_t atSample, const Strike& strike, std::span<const Partial> partials) {
    const auto n = static_cast<int64_t>(loop.size());
    for (const Partial& p : partials) {
        RenderPartial(strike, p, [&](int64_t i, float s) { loop[static_cast<size_t>((atSample + i) % n)] += s; });
    }
}

void Mix(Samples& into, const Samples& clip, double atSeconds, double gain) {
    const auto start = static_cast<size_t>(ToSamples(atSeconds));
    if (start + clip.size() > into.size()) into.resize(start + clip.size(), 0.0f);
    for (size_t i = 0; i < clip.size(); ++i) into[start + i] += static_cast<float>(clip[i] * gain);
}

void Normalize(Samples& samples, double peak) {
    float most = 0;
    for (const float s : samples) most = std::max(most, std::abs(s));
    // Silence has no peak to scale from and would divide by zero.
    if (most <= 0) return;
    const auto k = static_cast<float>(peak / most);
    for (float& s : samples) s *= k;
}

// The first sample becomes 0 and the ramp stops one step short of 1, where the untouched part
// takes over.
void FadeIn(Samples& samples, double seconds) {
    const auto n = std::min(samples.size(), static_cast<size_t>(ToSamples(seconds)));
    for (size_t i = 0; i < n; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Counts back from the last sample, which becomes 0.
void FadeOut(Samples& samples, double seconds) {
    const auto n = std::min(samples.size(), static_cast<size_t>(ToSamples(seconds)));
    for (size_t i = 0; i < n; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// The first sample becomes nearly samples[length], which used to follow the new last one, so the
// wrap sounds continuous. A 10 s clip with a 1 s fold comes out 9 s long.
void MakeLoop(Samples& samples, double seconds) {
    const auto overlap = std::min(samples.size() / 2, static_cast<size_t>(ToSamples(seconds)));
    const size_t length = samples.size() - overlap;
    for (size_t i = 0; i < overlap; ++i) {
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
        // The squares of the two gains add up to 1, which holds the loudness steady when the two
        // ends are unrelated, like noise.
        const double in = std::sin(0.5 * std::numbers::pi * t), out = std::cos(0.5 * std::numbers::pi * t);
        samples[i] = static_cast<float>(samples[i] * in + samples[length + i] * out);
    }
    samples.resize(length);
}

// The filter is a copy, so its history does not carry over to the caller's.
void Filter(Samples& samples, Biquad filter) {
    for (float& s : samples) s = filter.Run(s);
}

void SweptBandPass(Samples& samples, double (*hzAt)(double seconds), double q) {
    constexpr size_t kBlock = 128;
    Biquad band = Biquad::BandPass(hzAt(0), q);
    for (size_t b = 0; b < samples.size(); b += kBlock) {
        // Coefficients change once per 128 samples, about 2.9 ms, which saves the trigonometry per
        // sample; the history runs on across blocks.
        band.Retune(Biquad::BandPass(hzAt(static_cast<double>(b) / kRate), q));
        for (size_t i = b; i < std::min(samples.size(), b + kBlock); ++i) samples[i] = band.Run(samples[i]);
    }
}

// A glockenspiel bar rings at the inharmonic modes of a free bar.
const std::vector<Partial> kGlockenspiel = {
    {1.0, 1.0, 0.9}, {2.76, 0.35, 0.35}, {5.40, 0.16, 0.16}, {8.93, 0.07, 0.08}};

// Piano-like harmonics with a touch of bell so the melody sparkles like ornaments.
const std::vector<Partial> kBellPiano = {
    {1.0, 1.0, 0.75}, {2.0, 0.42, 0.45}, {3.0, 0.2, 0.3}, {4.0, 0.1, 0.2}, {2.76, 0.1, 0.25}, {5.4, 0.04, 0.12}};

const std::vector<Partial> kSoftBass = {{1.0, 1.0, 0.7}, {2.0, 0.3, 0.35}, {3.0, 0.08, 0.2}};

// Note 69 gives 440 Hz and 81 gives 880; fractions of a note work too.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Clips of more than a quarter second (music, loops, voices, dings, rattles) are Ogg Vorbis, a
// sixth to a tenth of their PCM size with their first milliseconds' level kept within 2 %. The
// pops and clicks are shorter and stay WAV: there the codec's fixed headers (about 4 KB) would
// eat the saving, and their sharp attack is the whole sound.
constexpr size_t kLongestWav = kRate / 4;

bool WriteClip(const std::filesystem::path& path, const Samples& samples) {
    // Exactly 11025 samples still make a WAV; one more makes an Ogg.
    const bool compressed = samples.size() > kLongestWav;
    std::filesystem::path file = path;
    file.replace_extension(compressed ? ".ogg" : ".wav");
    std::filesystem::path other = path;
    other.replace_extension(compressed ? ".wav" : ".ogg");
    std::error_code ignored;
    std::filesystem::remove(other, ignored);  // a clip of an older build must not shadow this one

    const std::vector<unsigned char> bytes = compressed ? EncodeOgg(samples, kRate, kOggQuality) : EncodeWav(samples, kRate);
    // Empty bytes mean that encoding failed, since even a WAV of no samples has its header.
    if (bytes.empty() || !WriteIfChanged(file, bytes)) {
        Log::Error("sounds: cannot write ", file.string());
        return false;
    }
    return true;
}

}  // namespace tp::content::sound
