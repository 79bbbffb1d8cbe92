/*
 * Reads files below the compile-time asset folder whole into memory and decodes them there into
 * pictures or float samples. The loaders build on one another: a relative path is resolved, its
 * bytes are read, and a decoder gets a view of them. Failure at any stage comes back as an empty
 * optional, without telling a missing file from a broken one. Both sound formats end in the same
 * structure, so a test can measure a clip without caring how it was stored.
 */
#pragma once
// Reading the generated pictures, clips and texts of the asset folder in the art tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Png.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoders.h"

namespace tp::test {

inline std::filesystem::path AssetPath(const std::string& relative) {
    return std::filesystem::path(TP_ASSET_DIR) / relative;
}

// Empty only when the file cannot be opened; an empty file gives an empty string.
inline std::optional<std::string> ReadAsset(const std::string& relative) {
    std::ifstream in(AssetPath(relative), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::optional<Texture> LoadPicture(const std::string& relative) {
    const std::optional<std::string> bytes = ReadAsset(relative);
    if (!bytes) return std::nullopt;
    return DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

// A PCM WAV file as read back, samples scaled to [-1, 1].
struct Wav {
    int sampleRate = 0;
    int channels = 0;
    int bits = 0;
    int format = 0;  // 1: PCM
    std::vector<float> samples;
    // Divides the count of all samples by the rate, so it is the length of a one-channel clip:
    // 11025 samples at 44100 give 0.25.
    double Seconds() const { return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// Walks the RIFF chunks until the sample data. The format chunk has to come before it and name 16
// bits; the format code is recorded for the caller, not checked.
inline std::optional<Wav> LoadWav(const std::string& relative) {
    const std::optional<std::string> bytes = ReadAsset(relative);
    if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, "WAVE") != 0) {
        return std::nullopt;
    }
    const auto* b = reinterpret_cast<const uint8_t*>(bytes->data());
    // Values are put together byte by byte, low byte first as WAV stores them, so the host's byte
    // order and alignment do not matter.
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    Wav wav;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes->size();) {
        const std::string id = bytes->substr(at, 4);
        const size_t size = u32(at + 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than the file holds ends the read, which keeps the index
        // arithmetic below inside the buffer.
        if (body + size > bytes->size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(u16(body));
            wav.channels = static_cast<int>(u16(body + 2));
            wav.sampleRate = static_cast<int>(u32(body + 4));
            wav.bits = static_cast<int>(u16(body + 14));
            haveFormat = true;
        } else if (id == "data" && haveFormat && wav.bits == 16) {
            for (size_t i = 0; i + 1 < size; i += 2) {
                // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just below 1.
                wav.samples.push_back(static_cast<float>(static_cast<int16_t>(u16(body + i))) / 32768.0f);
            }
            return wav;
        }
        // RIFF pads chunks to an even length: a body of 5 bytes is followed by one filler byte, so
        // the walk moves on by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// A clip of the asset folder by its resource path, WAV or Ogg Vorbis, read back as a Wav (an Ogg
// stream reports format 0 and the 16 bits its decoder gives).
inline std::optional<Wav> LoadClip(const std::string& resource, std::string* file = nullptr) {
    // The WAV wins when both files exist, and the file name is handed out only after a successful
    // read.
    if (std::optional<Wav> wav = LoadWav(resource + ".wav")) {
        if (file) *file = resource + ".wav";
        return wav;
    }
    const std::optional<std::string> bytes = ReadAsset(resource + ".ogg");
    if (!bytes) return std::nullopt;
    std::string error;
    const auto clip = DecodeOgg(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), resource, error);
    if (!clip) return std::nullopt;
    if (file) *file = resource + ".ogg";
    Wav wav;
    wav.sampleRate = clip->SampleRate();
    wav.channels = clip->Channels();
    wav.bits = 16;
    // The decoded clip may hold integers or floats. Integers are scaled as in LoadWav, so levels
    // compare across both formats.
    if (!clip->Int16Samples().empty())
        for (const int16_t v : clip->Int16Samples()) wav.samples.push_back(static_cast<float>(v) / 32768.0f);
    else
        wav.samples.assign(clip->FloatSamples().begin(), clip->FloatSamples().end());
    return wav;
}

}  // namespace tp::test
