#include "engine/audio/AudioDecoders.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisMemory.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace tp {
namespace {

constexpr int kMaxChannels = 8;
constexpr uint32_t kMaxSampleRate = 384000;
// An Ogg file decodes to at most this many samples (128 MiB): eleven minutes of 48 kHz stereo,
// where a small broken file could otherwise unfold into gigabytes.
constexpr size_t kMaxOggSamples = size_t{1} << 26;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The tail shared by the KSDATAFORMAT sub-format GUIDs of PCM and float.
constexpr uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct WavFormat {
    uint16_t format = 0;
    int channels = 0;
    uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

bool ReadFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string& error) {
    if (size < 16) {
        error = "fmt chunk too short";
        return false;
    }
    f.format = U16(p);
    f.channels = U16(p + 2);
    f.sampleRate = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.format == kFormatExtensible) {
        if (size < 40 || std::memcmp(p + 26, kSubFormatTail, sizeof kSubFormatTail) != 0) {
            error = "extensible format without a known sub-format";
            return false;
        }
        f.format = U16(p + 24);
    }
    if (f.format != kFormatPcm && f.format != kFormatFloat) {
        error = "unsupported encoding " + std::to_string(f.format) + " (only PCM and float)";
        return false;
    }
    if (f.channels < 1 || f.channels > kMaxChannels) {
        error = "impossible channel count " + std::to_string(f.channels);
        return false;
    }
    if (f.sampleRate < 1 || f.sampleRate > kMaxSampleRate) {
        error = "impossible sample rate " + std::to_string(f.sampleRate);
        return false;
    }
    const bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    const bool floatBits = f.bits == 32 || f.bits == 64;
    if ((f.format == kFormatPcm && !pcmBits) || (f.format == kFormatFloat && !floatBits)) {
        error = "unsupported sample size of " + std::to_string(f.bits) + " bits";
        return false;
    }
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "block size " + std::to_string(f.blockAlign) + " does not match the channels and sample size";
        return false;
    }
    return true;
}

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// A float sample as 16 bits, scaled as stb_vorbis does and clamped to full scale.
int16_t ToInt16(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int16_t>(std::lrint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
}

std::shared_ptr<AudioClip> MakeClip(const WavFormat& f, const uint8_t* data, size_t frames, const std::string& name) {
    const size_t count = frames * static_cast<size_t>(f.channels);
    const int rate = static_cast<int>(f.sampleRate);
    if (f.format == kFormatPcm && f.bits <= 16) {
        std::vector<int16_t> s(count);
        for (size_t i = 0; i < count; ++i)
            s[i] = f.bits == 8 ? static_cast<int16_t>((data[i] - 128) * 256) : static_cast<int16_t>(U16(data + 2 * i));
        return std::make_shared<AudioClip>(name, f.channels, rate, std::move(s));
    }
    std::vector<float> s(count);
    for (size_t i = 0; i < count; ++i) {
        if (f.format == kFormatPcm && f.bits == 24) {
            const uint8_t* p = data + 3 * i;
            const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                                   static_cast<uint32_t>(p[2]) << 24) >> 8;
            s[i] = static_cast<float>(v) / 8388608.0f;
        } else if (f.format == kFormatPcm) {
            s[i] = static_cast<float>(static_cast<double>(static_cast<int32_t>(U32(data + 4 * i))) / 2147483648.0);
        } else if (f.bits == 32) {
            float v;
            std::memcpy(&v, data + 4 * i, 4);
            s[i] = Finite(v);
        } else {
            double v;
            std::memcpy(&v, data + 8 * i, 8);
            s[i] = Finite(static_cast<float>(v));
        }
    }
    return std::make_shared<AudioClip>(name, f.channels, rate, std::move(s));
}

// The first `count` packets of an Ogg stream, joined from the segments of its pages; fewer (the
// last one cut) when the bytes end first.
std::vector<std::vector<uint8_t>> FirstPackets(std::span<const uint8_t> bytes, size_t count) {
    std::vector<std::vector<uint8_t>> packets;
    std::vector<uint8_t> packet;
    size_t at = 0;
    while (packets.size() < count && bytes.size() - at >= 27 && Tag(bytes.data() + at, "OggS")) {
        const size_t segments = bytes[at + 26];
        if (bytes.size() - at - 27 < segments) break;
        const uint8_t* table = bytes.data() + at + 27;
        at += 27 + segments;
        for (size_t s = 0; s < segments && packets.size() < count; ++s) {
            const size_t length = std::min<size_t>(table[s], bytes.size() - at);
            packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
            if (table[s] < 255) packets.push_back(std::exchange(packet, {}));
        }
    }
    if (packets.size() < count && !packet.empty()) packets.push_back(std::move(packet));
    return packets;
}

// stb_vorbis sizes its list of comments by the count the comment header declares before it reads
// one, and when that allocation fails it walks the list it does not have. Every comment takes at
// least its 4-byte length, so a count or a length the header cannot hold is refused here.
std::string CommentHeaderProblem(std::span<const uint8_t> bytes) {
    const auto packets = FirstPackets(bytes, 2);
    if (packets.size() < 2) return {};
    const std::vector<uint8_t>& p = packets[1];
    if (p.size() < 7 || p[0] != 3 || std::memcmp(p.data() + 1, "vorbis", 6) != 0) return {};  // stb says so
    // Cut short by the end of the file, the fields stb reads next come from past the packet.
    if (p.size() < 11) return "the file ending inside it";
    size_t at = 7;
    const uint32_t vendor = U32(p.data() + at);
    at += 4;
    if (vendor > p.size() - at) return "a vendor text longer than the header";
    at += vendor;
    if (p.size() - at < 4) return "the file ending inside it";
    const uint32_t comments = U32(p.data() + at);
    at += 4;
    for (uint32_t i = 0; i < comments; ++i) {
        if (p.size() - at < 4) return "more comments than the header holds";
        const uint32_t length = U32(p.data() + at);
        at += 4;
        if (length > p.size() - at) return "a comment longer than the header";
        at += length;
    }
    return {};
}

// A Vorbis stream's shape as its identification header and its last whole page give it.
struct OggShape {
    int channels = 0;
    int rate = 0;
    size_t frames = 0;
};

std::optional<OggShape> ReadOggShape(std::span<const uint8_t> bytes) {
    if (bytes.size() < 28 || bytes.size() > static_cast<size_t>(INT_MAX) || !Tag(bytes.data(), "OggS") ||
        !CommentHeaderProblem(bytes).empty())
        return std::nullopt;
    const auto packets = FirstPackets(bytes, 3);
    if (packets.size() < 3) return std::nullopt;
    const std::vector<uint8_t>& id = packets[0];
    const std::vector<uint8_t>& setup = packets[2];
    if (id.size() < 30 || id[0] != 1 || std::memcmp(id.data() + 1, "vorbis", 6) != 0 || U32(id.data() + 7) != 0 ||
        setup.size() < 7 || setup[0] != 5 || std::memcmp(setup.data() + 1, "vorbis", 6) != 0)
        return std::nullopt;
    OggShape shape;
    shape.channels = id[11];
    const uint32_t rate = U32(id.data() + 12);
    if (shape.channels < 1 || shape.channels > kMaxChannels || rate < 1 || rate > kMaxSampleRate) return std::nullopt;
    shape.rate = static_cast<int>(rate);
    // The granule position of the last page that the file holds whole is the count of frames.
    for (size_t at = bytes.size() - 27; at-- > 0;) {
        if (!Tag(bytes.data() + at, "OggS") || bytes[at + 4] != 0) continue;
        const size_t segments = bytes[at + 26];
        if (bytes.size() - at - 27 < segments) continue;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        if (bytes.size() - at - 27 - segments < body) continue;
        uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | bytes[at + 6 + static_cast<size_t>(i)];
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        if (granule == 0 || granule > kMaxOggSamples / static_cast<size_t>(shape.channels)) return std::nullopt;
        shape.frames = static_cast<size_t>(granule);
        return shape;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, const std::string& name, std::string& error) {
    const uint8_t* b = bytes.data();
    const size_t n = bytes.size();
    if (n < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    WavFormat format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= n) {
        const uint8_t* chunk = b + at;
        const uint32_t size = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t left = n - body;
        if (Tag(chunk, "fmt ")) {
            if (size > left) {
                error = "fmt chunk runs past the end of the file";
                return nullptr;
            }
            if (!ReadFormat(b + body, size, format, error)) return nullptr;
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) {
                error = "data chunk before the fmt chunk";
                return nullptr;
            }
            // Writers that stream often leave the size unset; the frames that are there still play.
            const size_t dataSize = size > left ? left : size;
            return MakeClip(format, b + body, dataSize / static_cast<size_t>(format.blockAlign), name);
        } else if (size > left) {
            error = "chunk runs past the end of the file";
            return nullptr;
        }
        at = body + size + (size & 1u);
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return nullptr;
}

std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, const std::string& name, std::string& error) {
    if (bytes.size() < 4 || bytes.size() > static_cast<size_t>(INT_MAX) || !Tag(bytes.data(), "OggS")) {
        error = "not an Ogg file";
        return nullptr;
    }
    if (const std::string problem = CommentHeaderProblem(bytes); !problem.empty()) {
        error = "Ogg Vorbis comment header with " + problem;
        return nullptr;
    }
    // What stb_vorbis keeps of a stream it gave up on is freed with the scope, and what a broken
    // header makes it ask for is capped.
    const VorbisMemory::Scope memory;
    int status = VORBIS__no_error;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &status, nullptr);
    if (!vorbis) {
        error = "unreadable Ogg Vorbis stream";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels;
    const int rate = static_cast<int>(info.sample_rate);
    if (channels < 1 || channels > kMaxChannels || rate < 1 || info.sample_rate > kMaxSampleRate) {
        stb_vorbis_close(vorbis);
        error = "unreadable Ogg Vorbis stream";
        return nullptr;
    }
    // The samples come as floats and are made 16-bit here: stb's own conversion overflows an int
    // on the samples far past full scale that broken audio packets decode to.
    std::vector<int16_t> samples;
    bool tooLong = false;
    for (;;) {
        float** frame = nullptr;
        const int frames = stb_vorbis_get_frame_float(vorbis, nullptr, &frame);
        if (frames <= 0) break;
        const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
        if (count > kMaxOggSamples - samples.size()) {
            tooLong = true;
            break;
        }
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) samples.push_back(ToInt16(frame[c][i]));
    }
    stb_vorbis_close(vorbis);
    if (tooLong) {
        error = "Ogg Vorbis stream longer than " + std::to_string(kMaxOggSamples) + " samples";
        return nullptr;
    }
    // Whole headers with no audio after them: a file cut short, not a silent clip.
    if (samples.empty()) {
        error = "Ogg Vorbis stream without a single frame of sound";
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
}

std::shared_ptr<AudioClip> DecodeOggStreamed(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string& error) {
    // The shape comes from the headers and the last page, without decoding a thing here: the
    // sound service loads some twenty clips as the game starts, and setting up a decoder for each
    // cost more than the rest of the start together.
    const std::optional<OggShape> shape = ReadOggShape(bytes);
    // Odd in any way: decoded whole, with its reasons.
    if (!shape) return DecodeOgg(bytes, name, error);
    auto file = std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
    const int channels = shape->channels;
    return AudioClip::Streamed(name, channels, shape->rate, shape->frames,
        [file, channels](const AudioClip::FrameSink& take, const std::atomic<bool>& stop) {
            const VorbisMemory::Scope memory;
            int status = VORBIS__no_error;
            stb_vorbis* vorbis = stb_vorbis_open_memory(file->data(), static_cast<int>(file->size()), &status, nullptr);
            if (!vorbis) return;  // the headers looked whole but are not: the clip stays silent
            const size_t c = static_cast<size_t>(channels);
            std::vector<int16_t> samples;
            while (!stop.load(std::memory_order_relaxed)) {
                float** frame = nullptr;
                const int n = stb_vorbis_get_frame_float(vorbis, nullptr, &frame);
                if (n <= 0) break;
                samples.resize(static_cast<size_t>(n) * c);
                for (size_t i = 0; i < static_cast<size_t>(n); ++i)
                    for (size_t ch = 0; ch < c; ++ch) samples[i * c + ch] = ToInt16(frame[ch][i]);
                if (!take(samples)) break;
            }
            stb_vorbis_close(vorbis);
        });
}

std::shared_ptr<AudioClip> DecodeAudio(std::span<const uint8_t> bytes, const std::string& name, std::string& error) {
    if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) return DecodeOgg(bytes, name, error);
    if (bytes.size() >= 4 && Tag(bytes.data(), "RIFF")) return DecodeWav(bytes, name, error);
    error = "neither a WAV nor an Ogg file";
    return nullptr;
}

void RegisterAudioLoaders(Assets& assets) {
    assets.RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const Bytes& bytes, const std::string& path, std::string& error) {
#ifdef __EMSCRIPTEN__
        // The browser build runs without threads: a long clip is decoded whole as it loads.
        if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) return DecodeOgg(bytes, path, error);
#else
        if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) return DecodeOggStreamed(bytes, path, error);
#endif
        return DecodeAudio(bytes, path, error);
    });
}

}  // namespace tp
