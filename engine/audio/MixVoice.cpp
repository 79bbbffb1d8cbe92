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

// Where a frame's samples are: in a whole clip, or in a ring that holds the frames about the
// voice's place, counted across passes from `base` (the first frame of the pass). After(i0, i1)
// is the frame that follows i0 in the voice's reading, i1 in the clip: the ring's next frame goes
// on into the next pass round the loop.
template <class S>
struct WholeFrames {
    const S* samples;
    size_t channels;
    const S* At(uint64_t, size_t i) const { return samples + i * channels; }
    const S* After(uint64_t, size_t, size_t i1) const { return samples + i1 * channels; }
};

struct RingFrames {
    const int16_t* samples;
    uint64_t mask;
    size_t channels;
    const int16_t* At(uint64_t base, size_t i) const { return samples + ((base + i) & mask) * channels; }
    const int16_t* After(uint64_t base, size_t i0, size_t i1) const { return At(base, i1 == i0 ? i0 : i0 + 1); }
};

// Adds one voice into out; returns false once the voice has run out.
template <class Frames>
bool MixOne(MixVoice& v, const Frames& samples, std::span<float> out, int channels, int sampleRate) {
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
    uint64_t passes = v.passes;
    uint64_t base = passes * clip.FrameCount();
    for (size_t f = 0; f < outFrames; ++f) {
        if (pos >= frames) {
            if (!v.loop) {
                v.position = pos;
                v.passes = passes;
                return false;
            }
            passes += static_cast<uint64_t>(pos / frames);
            base = passes * clip.FrameCount();
            pos = std::fmod(pos, frames);
        }
        const size_t i0 = static_cast<size_t>(pos);
        const size_t i1 = i0 < last ? i0 + 1 : (v.loop ? 0 : last);
        const float t = static_cast<float>(pos - static_cast<double>(i0));
        const auto* a = samples.At(base, i0);
        const auto* b = samples.After(base, i0, i1);
        float* dst = out.data() + f * static_cast<size_t>(channels);
        for (int c = 0; c < channels; ++c) {
            const int src = map[static_cast<size_t>(c)];
            float s0 = 0.0f;
            float s1 = 0.0f;
            if (src >= 0) {
                s0 = Read(a, static_cast<size_t>(src));
                s1 = Read(b, static_cast<size_t>(src));
            } else if (src == kAverage) {
                s0 = 0.5f * (Read(a, 0) + Read(a, 1));
                s1 = 0.5f * (Read(b, 0) + Read(b, 1));
            }
            dst[c] += v.gain * (s0 + (s1 - s0) * t);
        }
        pos += step;
    }
    v.position = pos;
    v.passes = passes;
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
    v.passes += static_cast<uint64_t>(v.position / frames);
    v.position = std::fmod(v.position, frames);
    return true;
}

// The frame a voice reads first, counted across passes.
uint64_t ReadingFrame(const MixVoice& v) {
    return v.passes * static_cast<uint64_t>(v.clip->FrameCount()) + static_cast<uint64_t>(v.position);
}

// A voice of a long clip, read through its ring; false once it has run out. It takes a ring at
// its first buffer (and again where it is, should its ring have been taken from it), and holds
// its place silently over frames that have not arrived, as a voice of a sound still being
// decoded does. A buffer longer than half a ring is mixed in pieces, each only once its frames
// are there.
bool MixRinged(MixVoice& v, std::span<float> out, int channels, int sampleRate) {
    const AudioClip& clip = *v.clip;
    AudioClip::RingView view;
    if (v.ring && !AudioClip::ViewRing(v.ring, v.ringClaim, view)) v.ring = nullptr;
    if (!v.ring) {
        v.ring = clip.TakeRing(ReadingFrame(v), v.ringClaim);
        if (!v.ring) return true;  // every ring is in use: it waits for one
        if (!AudioClip::ViewRing(v.ring, v.ringClaim, view)) {
            v.ring = nullptr;
            return true;
        }
    }
    const double step = static_cast<double>(clip.SampleRate()) / static_cast<double>(sampleRate);
    const size_t outFrames = out.size() / static_cast<size_t>(channels);
    const size_t piece = std::max<size_t>(1, static_cast<size_t>(static_cast<double>((view.mask + 1) / 2) / step));
    const RingFrames frames{view.samples, view.mask, static_cast<size_t>(clip.Channels())};
    for (size_t at = 0; at < outFrames;) {
        const size_t n = std::min(piece, outFrames - at);
        const double need = static_cast<double>(v.passes * clip.FrameCount()) + v.position +
                            step * static_cast<double>(n) + 2.0;
        if (need > static_cast<double>(view.filled)) return true;
        const bool going = v.gain <= 0.0f
                               ? Advance(v, n, sampleRate)
                               : MixOne(v, frames, out.subspan(at * static_cast<size_t>(channels),
                                                               n * static_cast<size_t>(channels)),
                                        channels, sampleRate);
        if (!going) return false;
        AudioClip::PassRing(v.ring, v.ringClaim, ReadingFrame(v));
        at += n;
    }
    return true;
}

void GiveBackRing(MixVoice& v) {
    if (!v.ring) return;
    AudioClip::DropRing(v.ring, v.ringClaim);
    v.ring = nullptr;
}

}  // namespace

void MixVoices(std::span<MixVoice> voices, std::span<float> out, int channels, int sampleRate) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channels < 1 || channels > kMaxOutChannels || sampleRate < 1) return;
    const size_t outFrames = out.size() / static_cast<size_t>(channels);
    const std::span<float> whole = out.first(outFrames * static_cast<size_t>(channels));

    // Rings of voices gone first, so that a voice started in their place can take one at once.
    for (MixVoice& v : voices)
        if (!v.clip || v.done) GiveBackRing(v);
    for (MixVoice& v : voices) {
        if (!v.clip || v.done) continue;
        if (v.clip->Empty()) {
            v.done = true;
            continue;
        }
        if (v.clip->Ringed()) {
            if (!MixRinged(v, whole, channels, sampleRate)) {
                v.done = true;
                GiveBackRing(v);
            }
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
            going = MixOne(v, WholeFrames<int16_t>{v.clip->Int16Arrived(), static_cast<size_t>(v.clip->Channels())},
                           whole, channels, sampleRate);
        else
            going = MixOne(v, WholeFrames<float>{v.clip->FloatArrived(), static_cast<size_t>(v.clip->Channels())},
                           whole, channels, sampleRate);
        if (!going) v.done = true;
    }
    for (float& s : whole) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace tp
