#include "engine/audio/MixVoice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace tp {
namespace {

constexpr int kMaxOutChannels = 8;
constexpr int kSilent = -1;   // the clip has no channel for this output
constexpr int kAverage = -2;  // a stereo clip folded onto a mono output

inline float Read(const int16_t* s, size_t i) { return static_cast<float>(s[i]) * (1.0f / 32768.0f); }
inline float Read(const float* s, size_t i) { return s[i]; }

// Adds one voice into out; returns false once the voice has run out.
template <class S>
bool MixOne(MixVoice& v, const S* samples, std::span<float> out, int channels, int sampleRate) {
    const AudioClip& clip = *v.clip;
    const double frames = static_cast<double>(clip.FrameCount());
    const size_t last = clip.FrameCount() - 1;
    const int clipChannels = clip.Channels();
    const double step = static_cast<double>(clip.SampleRate()) / static_cast<double>(sampleRate);
    const size_t outFrames = out.size() / static_cast<size_t>(channels);

    std::array<int, kMaxOutChannels> map{};
    for (int c = 0; c < channels; ++c) {
        if (clipChannels == 1) map[static_cast<size_t>(c)] = 0;
        else if (channels == 1) map[static_cast<size_t>(c)] = kAverage;
        else map[static_cast<size_t>(c)] = c < clipChannels ? c : kSilent;
    }

    double pos = v.position;
    for (size_t f = 0; f < outFrames; ++f) {
        if (pos >= frames) {
            if (!v.loop) {
                v.position = pos;
                return false;
            }
            pos = std::fmod(pos, frames);
        }
        const size_t i0 = static_cast<size_t>(pos);
        const size_t i1 = i0 < last ? i0 + 1 : (v.loop ? 0 : last);
        const float t = static_cast<float>(pos - static_cast<double>(i0));
        float* dst = out.data() + f * static_cast<size_t>(channels);
        for (int c = 0; c < channels; ++c) {
            const int src = map[static_cast<size_t>(c)];
            float s0 = 0.0f;
            float s1 = 0.0f;
            if (src >= 0) {
                s0 = Read(samples, i0 * static_cast<size_t>(clipChannels) + static_cast<size_t>(src));
                s1 = Read(samples, i1 * static_cast<size_t>(clipChannels) + static_cast<size_t>(src));
            } else if (src == kAverage) {
                const size_t a = i0 * static_cast<size_t>(clipChannels);
                const size_t b = i1 * static_cast<size_t>(clipChannels);
                s0 = 0.5f * (Read(samples, a) + Read(samples, a + 1));
                s1 = 0.5f * (Read(samples, b) + Read(samples, b + 1));
            }
            dst[c] += v.gain * (s0 + (s1 - s0) * t);
        }
        pos += step;
    }
    v.position = pos;
    if (!v.loop && pos >= frames) return false;
    return true;
}

// A silent voice only moves its place on.
bool Advance(MixVoice& v, size_t outFrames, int sampleRate) {
    const double frames = static_cast<double>(v.clip->FrameCount());
    const double step = static_cast<double>(v.clip->SampleRate()) / static_cast<double>(sampleRate);
    v.position += step * static_cast<double>(outFrames);
    if (v.position < frames) return true;
    if (!v.loop) return false;
    v.position = std::fmod(v.position, frames);
    return true;
}

}  // namespace

void MixVoices(std::span<MixVoice> voices, std::span<float> out, int channels, int sampleRate) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channels < 1 || channels > kMaxOutChannels || sampleRate < 1) return;
    const size_t outFrames = out.size() / static_cast<size_t>(channels);
    const std::span<float> whole = out.first(outFrames * static_cast<size_t>(channels));

    for (MixVoice& v : voices) {
        if (!v.clip || v.done) continue;
        if (v.clip->Empty()) {
            v.done = true;
            continue;
        }
        // A clip still being decoded holds its place, silent, until the frames this buffer reads
        // have arrived; decoding runs far ahead of playing, so this is the first buffer or two.
        const size_t arrived = v.clip->ArrivedFrames();
        if (arrived < v.clip->FrameCount()) {
            const double step = static_cast<double>(v.clip->SampleRate()) / static_cast<double>(sampleRate);
            if (v.position + step * static_cast<double>(outFrames) + 2.0 > static_cast<double>(arrived)) continue;
        }
        bool going = true;
        if (v.gain <= 0.0f) going = Advance(v, outFrames, sampleRate);
        else if (v.clip->Format() == SampleFormat::Int16)
            going = MixOne(v, v.clip->Int16Arrived(), whole, channels, sampleRate);
        else going = MixOne(v, v.clip->FloatArrived(), whole, channels, sampleRate);
        if (!going) v.done = true;
    }
    for (float& s : whole) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace tp
