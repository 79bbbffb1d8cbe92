// WAV files of every supported encoding, Ogg Vorbis, and broken files of each kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/VorbisMemory.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// Under AddressSanitizer the heap is its own, and glibc's counts say nothing.
#if defined(__SANITIZE_ADDRESS__)
#define TP_HEAP_OF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TP_HEAP_OF_ASAN 1
#endif
#endif
#ifdef TP_HEAP_OF_ASAN
// The sanitizer runtime's own count; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tp {
namespace {

using ByteList = std::vector<uint8_t>;

void Put16(ByteList& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(ByteList& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(ByteList& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

struct WavShape {
    uint16_t format = 1;  // 1 PCM, 3 float
    int channels = 1;
    uint32_t rate = 8000;
    int bits = 16;
    bool extensible = false;
};

ByteList FmtChunk(const WavShape& s, int blockAlign) {
    ByteList b;
    PutTag(b, "fmt ");
    Put32(b, s.extensible ? 40 : 16);
    Put16(b, s.extensible ? 0xFFFE : s.format);
    Put16(b, static_cast<uint32_t>(s.channels));
    Put32(b, s.rate);
    Put32(b, s.rate * static_cast<uint32_t>(blockAlign));
    Put16(b, static_cast<uint32_t>(blockAlign));
    Put16(b, static_cast<uint32_t>(s.bits));
    if (s.extensible) {
        Put16(b, 22);
        Put16(b, static_cast<uint32_t>(s.bits));
        Put32(b, 0);
        Put16(b, s.format);
        for (const uint8_t t : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
            b.push_back(t);
    }
    return b;
}

ByteList Wav(const WavShape& s, const ByteList& payload, const ByteList& before = {}) {
    ByteList body;
    PutTag(body, "WAVE");
    body.insert(body.end(), before.begin(), before.end());
    const ByteList fmt = FmtChunk(s, s.channels * s.bits / 8);
    body.insert(body.end(), fmt.begin(), fmt.end());
    PutTag(body, "data");
    Put32(body, static_cast<uint32_t>(payload.size()));
    body.insert(body.end(), payload.begin(), payload.end());
    ByteList out;
    PutTag(out, "RIFF");
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

ByteList FloatBytes(std::initializer_list<float> values) {
    ByteList b;
    for (float v : values) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        Put32(b, u);
    }
    return b;
}

ByteList DoubleBytes(std::initializer_list<double> values) {
    ByteList b;
    for (double v : values) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        Put32(b, static_cast<uint32_t>(u));
        Put32(b, static_cast<uint32_t>(u >> 32));
    }
    return b;
}

struct FormatCase {
    const char* name;
    WavShape shape;
    ByteList payload;
    SampleFormat stored;
    size_t frames;
    std::vector<float> expected;  // interleaved, -1..1
};

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, DecodesEverySample) {
    const FormatCase& c = GetParam();
    std::string error;
    const ByteList bytes = Wav(c.shape, c.payload);
    auto clip = DecodeWav(bytes, "test", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), c.shape.channels);
    EXPECT_EQ(clip->SampleRate(), static_cast<int>(c.shape.rate));
    EXPECT_EQ(clip->Format(), c.stored);
    ASSERT_EQ(clip->FrameCount(), c.frames);
    EXPECT_DOUBLE_EQ(clip->Length(), static_cast<double>(c.frames) / c.shape.rate);
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const size_t frame = i / static_cast<size_t>(c.shape.channels);
        const int channel = static_cast<int>(i % static_cast<size_t>(c.shape.channels));
        EXPECT_NEAR(clip->Sample(frame, channel), c.expected[i], 1e-4) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, WavFormats,
    ::testing::Values(
        FormatCase{"Pcm8", {1, 1, 8000, 8}, {128, 255, 0, 192}, SampleFormat::Int16, 4, {0.0f, 0.9921875f, -1.0f, 0.5f}},
        FormatCase{"Pcm16Stereo", {1, 2, 44100, 16}, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80},
                   SampleFormat::Int16, 2, {0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f}},
        FormatCase{"Pcm24", {1, 1, 48000, 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0xE0, 0xFF, 0xFF, 0x7F},
                   SampleFormat::Float32, 3, {0.5f, -0.25f, 1.0f}},
        FormatCase{"Pcm32", {1, 1, 22050, 32}, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80},
                   SampleFormat::Float32, 2, {0.5f, -1.0f}},
        FormatCase{"Float32", {3, 2, 16000, 32}, FloatBytes({0.25f, -0.75f, 1.5f, 0.0f}), SampleFormat::Float32, 2,
                   {0.25f, -0.75f, 1.0f, 0.0f}},
        FormatCase{"Float64", {3, 1, 16000, 64}, DoubleBytes({-0.125, 0.625}), SampleFormat::Float32, 2, {-0.125f, 0.625f}},
        FormatCase{"Extensible16", {1, 1, 8000, 16, true}, {0x00, 0x20, 0x00, 0xE0}, SampleFormat::Int16, 2,
                   {0.25f, -0.25f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Wav, SkipsUnknownChunksAndKeepsWholeFramesOfATruncatedData) {
    ByteList list;
    PutTag(list, "LIST");
    Put32(list, 3);
    for (const uint8_t c : {'a', 'b', 'c', '\0'}) list.push_back(c);  // odd size, padded
    ByteList bytes = Wav({1, 2, 8000, 16}, {0x00, 0x40, 0x00, 0x40, 0x00, 0xC0, 0x00, 0xC0}, list);
    bytes.resize(bytes.size() - 3);  // the last frame is torn
    std::string error;
    auto clip = DecodeWav(bytes, "torn", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->FrameCount(), 1u);
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), 0.5f);
}

TEST(Wav, NonFiniteFloatsBecomeSilence) {
    std::string error;
    auto clip = DecodeWav(Wav({3, 1, 8000, 32}, FloatBytes({NAN, INFINITY, 0.5f})), "nan", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Sample(0, 0), 0.0f);
    EXPECT_EQ(clip->Sample(1, 0), 0.0f);
    EXPECT_EQ(clip->Sample(2, 0), 0.5f);
}

struct BrokenCase {
    const char* name;
    ByteList bytes;
    const char* reason;  // part of the error
};

ByteList WithFmtField(size_t offset, uint16_t value) {
    ByteList b = Wav({1, 1, 8000, 16}, {0, 0});
    b[20 + offset] = static_cast<uint8_t>(value);
    b[21 + offset] = static_cast<uint8_t>(value >> 8);
    return b;
}

ByteList FmtOnly() {
    ByteList body;
    PutTag(body, "WAVE");
    const ByteList fmt = FmtChunk({1, 1, 8000, 16}, 2);
    body.insert(body.end(), fmt.begin(), fmt.end());
    ByteList out;
    PutTag(out, "RIFF");
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

ByteList DataFirst() {
    ByteList out;
    PutTag(out, "RIFF");
    Put32(out, 16);
    PutTag(out, "WAVE");
    PutTag(out, "data");
    Put32(out, 2);
    Put16(out, 0);
    return out;
}

ByteList Cut(ByteList b, size_t size) {
    b.resize(size);
    return b;
}

class BrokenWav : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWav, GivesNullAndAReason) {
    std::string error;
    EXPECT_EQ(DecodeWav(GetParam().bytes, "broken", error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenWav,
    ::testing::Values(BrokenCase{"Empty", {}, "RIFF"},
                      BrokenCase{"NotRiff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "RIFF"},
                      BrokenCase{"NoFmt", DataFirst(), "before the fmt"},
                      BrokenCase{"NoData", FmtOnly(), "no data"},
                      BrokenCase{"ZeroChannels", WithFmtField(2, 0), "channel"},
                      BrokenCase{"NineChannels", WithFmtField(2, 9), "channel"},
                      BrokenCase{"ZeroRate", WithFmtField(4, 0), "sample rate"},
                      BrokenCase{"TwelveBits", WithFmtField(14, 12), "sample size"},
                      BrokenCase{"Adpcm", WithFmtField(0, 2), "unsupported encoding"},
                      BrokenCase{"BlockMismatch", WithFmtField(12, 3), "block size"},
                      BrokenCase{"TruncatedFmt", Cut(FmtOnly(), 30), "fmt chunk"}),
    [](const auto& p) { return std::string(p.param.name); });

ByteList ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return ByteList(std::istreambuf_iterator<char>(in), {});
}

TEST(Ogg, DecodesAVorbisTone) {
    // tone.ogg: sox -n -r 22050 -c 1 tone.ogg synth 0.25 sine 440 vol 0.5
    const ByteList bytes = ReadFile(std::string(TP_SOURCE_DIR) + "/tests/engine/audio/data/tone.ogg");
    ASSERT_FALSE(bytes.empty());
    std::string error;
    auto clip = DecodeAudio(bytes, "tone", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_NEAR(clip->Length(), 0.25, 0.01);
    float peak = 0.0f;
    for (size_t f = 0; f < clip->FrameCount(); ++f) peak = std::max(peak, std::abs(clip->Sample(f, 0)));
    EXPECT_NEAR(peak, 0.5f, 0.05f);
}

TEST(Ogg, BrokenStreamGivesNull) {
    ByteList bytes = ReadFile(std::string(TP_SOURCE_DIR) + "/tests/engine/audio/data/tone.ogg");
    ASSERT_GT(bytes.size(), 200u);
    bytes.resize(120);  // the headers are cut
    std::string error;
    EXPECT_EQ(DecodeAudio(bytes, "cut", error), nullptr);
    EXPECT_NE(error.find("Ogg"), std::string::npos) << error;
    EXPECT_EQ(DecodeAudio(ByteList{'M', 'T', 'h', 'd', 0, 0}, "midi", error), nullptr);
    EXPECT_NE(error.find("neither"), std::string::npos) << error;
}

// Bytes in use on the heap, from whichever allocator the build has.
size_t HeapInUse() {
#ifdef TP_HEAP_OF_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;  // small blocks and those mapped on their own
#endif
}

TEST(Ogg, BrokenHeadersAreRefusedWithoutLosingMemory) {
    const ByteList tone = ReadFile(std::string(TP_SOURCE_DIR) + "/tests/engine/audio/data/tone.ogg");
    ASSERT_GT(tone.size(), 3409u);
    struct Broken {
        std::string what;
        ByteList bytes;
    };
    std::vector<Broken> broken;
    // The third header (codebooks, floors, modes) fills the second page, bytes 58 to 3409. Left
    // to allocate for itself, stb_vorbis loses part of its setup when a stream ends in there, at
    // some of these cuts; at the last ones the headers still read and no sound follows.
    for (size_t cut = 200; cut < 3400; cut += 7)
        broken.push_back(
            {"cut at " + std::to_string(cut), ByteList(tone.begin(), tone.begin() + static_cast<long>(cut))});
    // A byte slipped into the comment header's vendor text shifts the setup header against the
    // page's segment table: its counts become nonsense, from which stb computes a size below zero
    // (taken as some 16 EiB) and, once that fails, frees pointers it had not set yet.
    for (size_t at = 100; at < 125; ++at) {
        ByteList shifted = tone;
        shifted.insert(shifted.begin() + static_cast<long>(at), 0);
        broken.push_back({"a byte slipped in at " + std::to_string(at), std::move(shifted)});
    }
    // The last codebook, 81 values on a lattice of 4 dimensions, given 2000 dimensions: stb's count
    // of its values, (int) floor(pow(2, 2000)), is infinite before the conversion.
    const ByteList sync = {'B', 'C', 'V'};
    const auto last = std::find_end(tone.begin(), tone.end(), sync.begin(), sync.end());
    ASSERT_NE(last, tone.end());
    ByteList wide = tone;
    const size_t dimensions = static_cast<size_t>(last - tone.begin()) + 3;
    ASSERT_EQ(wide[dimensions] | wide[dimensions + 1] << 8, 4);
    wide[dimensions] = 2000 & 0xFF;
    wide[dimensions + 1] = 2000 >> 8;
    broken.push_back({"a codebook of 2000 dimensions", std::move(wide)});
    std::string error;
    auto decodeEach = [&] {
        for (const Broken& b : broken) {
            error.clear();
            ASSERT_EQ(DecodeOgg(b.bytes, "broken", error), nullptr) << b.what;
            ASSERT_NE(error.find("Ogg"), std::string::npos) << b.what << ": " << error;
        }
    };
    // What is made once and kept is made in the first rounds, and the heap's caches of freed
    // blocks fill up in them. From then on the heap stays put but for a stray block of another
    // part of the program, where the streams that used to leak lost some 8 KiB a round.
    for (int round = 0; round < 4; ++round) decodeEach();
    const size_t before = HeapInUse();
    for (int round = 0; round < 8; ++round) decodeEach();
    EXPECT_LT(HeapInUse(), before + 8192) << "memory lost to refused streams";
}

TEST(Ogg, ACommentHeaderThatClaimsMoreThanItHoldsIsRefused) {
    // stb_vorbis makes room for the declared number of comments before reading one; 1.5 billion
    // of them (found by fuzzing) need 11 GiB, and when that fails it walks the list it has not.
    const ByteList tone = ReadFile(std::string(TP_SOURCE_DIR) + "/tests/engine/audio/data/tone.ogg");
    const ByteList header = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    const size_t at = static_cast<size_t>(std::search(tone.begin(), tone.end(), header.begin(), header.end()) -
                                          tone.begin()) + header.size();
    ASSERT_LT(at + 4, tone.size());
    const size_t vendor = tone[at] | tone[at + 1] << 8;  // Xiph's text, well under 64 KiB
    struct Case {
        const char* field;
        size_t offset;  // of the 32-bit field from the vendor text's length
        uint32_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"vendor text length", 0, 0xFFFFFF00u, "vendor text longer"},
        {"comment count", 4 + vendor, 1465742681u, "more comments than the header holds"},
        {"first comment length", 8 + vendor, 0x7FFFFFFFu, "a comment longer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ByteList bytes = tone;
        for (size_t k = 0; k < 4; ++k) bytes[at + c.offset + k] = static_cast<uint8_t>(c.value >> (8 * k));
        std::string error;
        EXPECT_EQ(DecodeOgg(bytes, "claims", error), nullptr);
        EXPECT_NE(error.find("comment header with"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A file that ends inside the header: stb reads the rest of the field from past the packet, so
    // three bytes of 0xFF declare 16 million comments (found by fuzzing).
    const size_t count = at + 4 + vendor;
    for (const size_t end : {at + 2, count + 3}) {
        SCOPED_TRACE("cut at " + std::to_string(end - at));
        ByteList bytes(tone.begin(), tone.begin() + static_cast<std::ptrdiff_t>(end));
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(end - 2, count)), bytes.end(), 0xFF);
        std::string error;
        EXPECT_EQ(DecodeOgg(bytes, "cut", error), nullptr);
        EXPECT_NE(error.find("comment header with the file ending inside it"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(DecodeOgg(tone, "tone", error)) << error;  // the header as written passes
}

TEST(VorbisMemory, AScopeCapsItsBlocksFreesWhatIsLeftAndNothingElse) {
    void* outside = std::malloc(16);
    const size_t before = HeapInUse();
    {
        const VorbisMemory::Scope scope;
        EXPECT_EQ(VorbisMemory::Allocate(static_cast<size_t>(-256)), nullptr) << "a negative size taken as huge";
        EXPECT_EQ(VorbisMemory::Allocate(VorbisMemory::kLimit + 1), nullptr);
        auto* kept = static_cast<unsigned char*>(VorbisMemory::Allocate(64 * 1024));
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(std::count(kept, kept + 64 * 1024, 0), 64 * 1024) << "blocks come zeroed";
        EXPECT_EQ(VorbisMemory::Reallocate(kept, VorbisMemory::kLimit + 1), nullptr);
        void* grown = VorbisMemory::Reallocate(VorbisMemory::Allocate(8), 64);
        ASSERT_NE(grown, nullptr);
        VorbisMemory::Free(outside);  // not a block of the scope: left alone
        VorbisMemory::Free(grown);
        VorbisMemory::Free(grown);    // a second time: left alone
        EXPECT_GT(HeapInUse(), before + 60000);
    }
    EXPECT_LT(HeapInUse(), before + 1024) << "the block left in the scope was not freed with it";
    std::memset(outside, 1, 16);  // still ours
    std::free(outside);
}

TEST(AudioLoaders, AssetsLoadClipsAndLogABrokenOne) {
    Engine engine;
    Assets& assets = engine.Emplace<Assets>();
    RegisterAudioLoaders(assets);
    Log::ForgetOnce();
    LogCapture log;
    Log::SetEcho(false);

    auto good = assets.LoadFromBytes<AudioClip>(Wav({1, 1, 8000, 16}, {0x00, 0x40}), ".wav", "Sounds/good");
    ASSERT_TRUE(good);
    EXPECT_FLOAT_EQ(good->Sample(0, 0), 0.5f);

    const ByteList broken{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 200, 0, 0, 0};
    EXPECT_EQ(assets.LoadFromBytes<AudioClip>(broken, ".wav", "Sounds/broken"), nullptr);
    EXPECT_TRUE(log.Contains("Sounds/broken")) << log.Text();
    Log::SetEcho(true);
}

TEST(AudioLoaders, ResourcePathsFindWavAndOggFilesOfTheAssetFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tp_audio_assets_" + std::to_string(::getpid()));
    fs::create_directories(root / "Sounds");
    const ByteList wav = Wav({1, 1, 8000, 16}, {0x00, 0x40, 0x00, 0xC0});
    std::ofstream(root / "Sounds" / "pop1.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    fs::copy_file(fs::path(TP_SOURCE_DIR) / "tests/engine/audio/data/tone.ogg", root / "Sounds" / "music.ogg");
    {
        Engine engine;
        Assets& assets = engine.Emplace<Assets>();
        RegisterAudioLoaders(assets);
        ASSERT_TRUE(assets.Mount(root.string()));
        auto pop = assets.Load<AudioClip>("Sounds/pop1");
        ASSERT_TRUE(pop);
        EXPECT_EQ(pop->FrameCount(), 2u);
        EXPECT_FLOAT_EQ(pop->Sample(1, 0), -0.5f);
        EXPECT_EQ(assets.Load<AudioClip>("Sounds/pop1"), pop);  // cached and shared
        auto music = assets.Load<AudioClip>("Sounds/music");
        ASSERT_TRUE(music);
        EXPECT_EQ(music->SampleRate(), 22050);
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace tp
