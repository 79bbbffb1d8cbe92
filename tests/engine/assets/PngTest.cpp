// PNG decoding and encoding, and the row flip of screen captures.

#include <algorithm>
#include <gtest/gtest.h>

#include "engine/assets/Png.h"
#include "engine/assets/ZipWriter.h"

namespace tp {
namespace {

Texture Gradient(int width, int height) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                                     static_cast<uint8_t>((x + y) * 7), static_cast<uint8_t>(255 - x)});
    return Texture(width, height, rgba);
}

void PutBigEndian(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The signature and a header chunk claiming a size, with no picture data after it.
Bytes PngHeaderOnly(uint32_t width, uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes chunk = {'I', 'H', 'D', 'R'};
    PutBigEndian(chunk, width);
    PutBigEndian(chunk, height);
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    PutBigEndian(png, 13);
    png.insert(png.end(), chunk.begin(), chunk.end());
    PutBigEndian(png, ZipWriter::Crc32(chunk));  // PNG and zip share the CRC-32
    return png;
}

// The picture with the declared length of its first data chunk replaced: a small file that
// claims a chunk of nearly 2 GiB, which the decoder must not try to make room for.
Bytes WithDataChunkLength(Bytes png, uint32_t length) {
    const Bytes idat = {'I', 'D', 'A', 'T'};
    const auto at = std::search(png.begin(), png.end(), idat.begin(), idat.end());
    EXPECT_NE(at, png.end());
    if (at == png.end()) return png;
    Bytes declared;
    PutBigEndian(declared, length);
    std::copy(declared.begin(), declared.end(), at - 4);
    return png;
}

TEST(PngTest, EncodeThenDecodeGivesThePixelsBack) {
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{64, 17}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const Texture original = Gradient(w, h);
        const Bytes png = EncodePng(original);
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(png[1], 'P');
        const std::optional<Texture> back = DecodePng(png);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Width(), w);
        EXPECT_EQ(back->Height(), h);
        EXPECT_EQ(back->Pixels(), original.Pixels());
    }
    EXPECT_TRUE(EncodePng(Texture()).empty());
}

// Empty picture-data chunks carry nothing and are legal; the decoder once met a first one by
// copying into a buffer it had not made yet.
TEST(PngTest, EmptyDataChunksDecodeAsIfTheyWereNotThere) {
    const Texture original = Gradient(5, 3);
    const Bytes png = EncodePng(original);
    const Bytes idat = {'I', 'D', 'A', 'T'};
    const auto at = std::search(png.begin(), png.end(), idat.begin(), idat.end()) - 4;
    ASSERT_GT(at, png.begin());
    Bytes empty;
    PutBigEndian(empty, 0);
    empty.insert(empty.end(), idat.begin(), idat.end());
    PutBigEndian(empty, ZipWriter::Crc32(idat));
    Bytes padded(png.begin(), at);
    padded.insert(padded.end(), empty.begin(), empty.end());  // before the first real one
    padded.insert(padded.end(), at, png.end());
    const std::optional<Texture> back = DecodePng(padded);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixels(), original.Pixels());
}

// A file found by fuzzing: its only picture-data chunk is empty, and bytes follow its IEND whose
// "lengths" are garbage. Nothing is read past IEND, and no picture comes of it.
TEST(PngTest, AFileWhoseOnlyDataChunkIsEmptyGivesNothing) {
    const Bytes png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x10, 0x04, 0x00, 0x00, 0x00, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x49, 0x44, 0x41, 0x54, 0x88, 0xa1, 0x63, 0x19, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xe6, 0x68, 0x06,
        0x00, 0x40, 0x60, 0x00, 0x00, 0x00, 0x09, 0xce, 0xfb, 0x0f, 0x92, 0x86, 0xc8, 0x33, 0xfa, 0xdb, 0x00, 0x00,
        0x7f, 0xfc, 0x84, 0xf8, 0x68, 0xd0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x05, 0xe1,
        0x96, 0xfa, 0xdb, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0x29, 0x42, 0x60, 0x82};
    std::string error;
    EXPECT_FALSE(DecodePng(png, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadPngShape(png));
}

TEST(PngTest, BytesThatAreNotAWholePngGiveNothingAndAReason) {
    const Bytes whole = EncodePng(Gradient(16, 16));
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "not a PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}, "not a PNG"},
        {"signature only", Bytes(whole.begin(), whole.begin() + 8), "unreadable PNG header"},
        {"cut in the data", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() - 20)), "broken PNG"},
        {"huge", PngHeaderOnly(100000, 4), "100000 x 4 pixels is outside 1..8192"},
        {"chunk longer than the file", WithDataChunkLength(whole, 0x74000000u),
         "broken PNG: chunk IDAT runs past the end"},
        {"no end chunk", Bytes(whole.begin(), whole.end() - 12), "broken PNG: the file ends before its IEND chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(DecodePng(c.bytes, &error), std::nullopt);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The check at load, which leaves the decoding for later, refuses the same files.
        std::string atLoad;
        EXPECT_FALSE(ReadPngShape(c.bytes, &atLoad));
        EXPECT_NE(atLoad.find(c.reason), std::string::npos) << atLoad;
    }
    const std::optional<PngShape> shape = ReadPngShape(whole);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->width, 16);
    EXPECT_EQ(shape->height, 16);
}

TEST(PngTest, FlipRowsTurnsABottomUpCaptureTopDown) {
    // Three rows of two RGB pixels, bottom row first as a screen capture gives them.
    std::vector<uint8_t> rows = {1, 1, 1, 2, 2, 2,  3, 3, 3, 4, 4, 4,  5, 5, 5, 6, 6, 6};
    FlipRows(rows, 2, 3, 3);
    EXPECT_EQ(rows, (std::vector<uint8_t>{5, 5, 5, 6, 6, 6, 3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2}));
    FlipRows(rows, 2, 3, 3);
    EXPECT_EQ(rows[0], 1);

    // A capture flipped into a texture reads its bottom-left pixel at (0, 0).
    std::vector<uint8_t> capture = {10, 0, 0, 255,  20, 0, 0, 255};  // 1 x 2, bottom row first
    FlipRows(capture, 1, 2);
    const Texture texture(1, 2, capture);
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 0).r, 10 / 255.0f);
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 1).r, 20 / 255.0f);

    std::vector<uint8_t> tooShort = {1, 2, 3};
    FlipRows(tooShort, 4, 4);  // a buffer smaller than its size says is left alone
    EXPECT_EQ(tooShort, (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace tp
