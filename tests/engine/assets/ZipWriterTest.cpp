// The zip writer: CRC-32, names it refuses, and archives that PhysFS (and so the asset folder)
// reads back entry for entry.

#include "engine/assets/ZipWriter.h"
#include "tests/engine/assets/AssetFolder.h"

namespace tp {
namespace {

using test::AssetFolderTest;

// Entries go into a ZipWriter by Add or AddDeflated and come out by Finish as bytes or by
// WriteFile as a file. The plain tests check the checksum, the refused names and the record layout
// directly on those bytes. The fixture tests write the archive to a temporary folder, mount it and
// read it back through code that shares nothing with the writer's own layout checks.
std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Zip numbers are stored lowest byte first, so the bytes 50 4b 03 04 read as 0x04034b50. There is
// no bounds check: `at` + 3 must lie inside the buffer.
uint32_t Read32(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(ZipWriterTest, Crc32MatchesTheStandardCheckValues) {
    // The empty text gives 0 because the starting value of all ones is inverted again at the end.
    // "123456789" is the customary check input for this CRC.
    const std::pair<const char*, uint32_t> cases[] = {
        {"", 0x00000000u},
        {"a", 0xe8b7be43u},
        {"123456789", 0xcbf43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414fa339u},
    };
    for (const auto& [text, crc] : cases) EXPECT_EQ(ZipWriter::Crc32(AsBytes(text)), crc) << text;
}

TEST(ZipWriterTest, RefusesNamesThatCouldEscapeOrCollide) {
    tp::Log::SetEcho(false);
    LogCapture log;
    ZipWriter zip;
    // This entry has to be in place first, since the last name in the list below is refused only
    // for being a duplicate of it.
    ASSERT_TRUE(zip.Add("models/73.glb", std::string_view("x")));
    for (const char* bad :
         {"", "/etc/passwd", "../up.txt", "a/../b", "a//b", "./a", "dir/", "back\\slash", "models/73.glb"})
        EXPECT_FALSE(zip.Add(bad, std::string_view("y"))) << bad;
    EXPECT_EQ(zip.EntryCount(), 1u);
    // One line is logged for each of the nine refused names, so none is dropped silently.
    EXPECT_EQ(log.Count("zip: cannot add"), 9);
    tp::Log::SetEcho(true);
}

TEST(ZipWriterTest, TheSameEntriesGiveTheSameBytesWithADirectoryThatCountsThem) {
    const auto make = [] {
        ZipWriter zip;
        zip.Add("63.glb", std::string_view("first"));
        zip.Add("sub/64.glb", std::string_view("second entry"));
        return zip.Finish();
    };
    const Bytes archive = make();
    EXPECT_EQ(archive, make());
    ASSERT_GE(archive.size(), 22u);
    // With no archive comment, the end record is exactly the last 22 bytes.
    const size_t end = archive.size() - 22;
    EXPECT_EQ(Read32(archive, 0), 0x04034b50u);    // a local header first
    EXPECT_EQ(Read32(archive, end), 0x06054b50u);  // the end record last
    EXPECT_EQ(archive[end + 10], 2);               // two entries
    // Following the recorded offset to a directory signature proves that it points where the
    // directory really starts.
    const uint32_t directoryAt = Read32(archive, end + 16);
    EXPECT_EQ(Read32(archive, directoryAt), 0x02014b50u);
    // Offset 14 of a local header holds the CRC of the entry's contents, here those of "63.glb",
    // which was added first.
    EXPECT_EQ(Read32(archive, 14), ZipWriter::Crc32(AsBytes("first")));
}

// A suite of its own is needed because GoogleTest does not let TEST and TEST_F share one suite
// name.
class ZipWriterReadBackTest : public AssetFolderTest {};

TEST_F(ZipWriterReadBackTest, EveryEntryReadsBackThroughTheAssetFolder) {
    for (const ZipWriter::Method method : {ZipWriter::Method::Store, ZipWriter::Method::Deflate}) {
        SCOPED_TRACE(method == ZipWriter::Method::Store ? "stored" : "deflated");
        // The second round overwrites the same out.zip, so the mount of the first round has to go
        // before the file changes beneath it.
        assets.UnmountAll();
        Bytes binary(70000);
        for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<uint8_t>((i * 131) ^ (i >> 7));
        ZipWriter zip(method);
        ASSERT_TRUE(zip.Add("empty.txt", std::string_view()));
        ASSERT_TRUE(zip.Add("a/b/c/deep.txt", std::string_view("deep")));
        ASSERT_TRUE(zip.Add("blob.bin", binary));
        ASSERT_TRUE(zip.Add("Pop It Burst/0.png", std::string_view("spaces in the folder")));
        ASSERT_TRUE(zip.WriteFile(folder / "out.zip"));
        // A missing parent folder makes the write fail; it is not created on the way.
        EXPECT_FALSE(zip.WriteFile(folder / "no-such-folder" / "out.zip"));

        ASSERT_TRUE(assets.Mount((folder / "out.zip").string()));
        EXPECT_EQ(assets.ReadBytes("empty.txt"), Bytes());
        EXPECT_EQ(assets.ReadText("a/b/c/deep.txt"), "deep");
        EXPECT_EQ(assets.ReadBytes("blob.bin"), binary);
        EXPECT_EQ(assets.ReadText("Pop It Burst/0.png"), "spaces in the folder");
        // The order is by byte value, so the capital "P" comes before "a".
        EXPECT_EQ(assets.List(""), (std::vector<std::string>{"Pop It Burst", "a", "blob.bin", "empty.txt"}));
        // Deflate shrinks what it can (the patterned blob) and stores what it cannot.
        const auto size = std::filesystem::file_size(folder / "out.zip");
        if (method == ZipWriter::Method::Deflate)
            EXPECT_LT(size, binary.size() / 2);
        else
            EXPECT_GT(size, binary.size());
    }
}

// A writer given its own deflater asks it only for the entries it deflates, and an entry whose
// stream failed or would not shrink it is stored, never lost.
TEST_F(ZipWriterReadBackTest, AGivenDeflaterIsAskedForDeflatedEntriesOnlyAndItsFailuresAreStored) {
    std::vector<size_t> asked;
    // This deflater records the size it was given and reports failure, which forces the writer to
    // fall back to storing.
    ZipWriter zip(ZipWriter::Method::Deflate, [&](std::span<const uint8_t> data, Bytes&) {
        asked.push_back(data.size());
        return false;
    });
    const std::string text(5000, 't');
    ASSERT_TRUE(zip.Add("deflated.txt", std::string_view(text)));
    ASSERT_TRUE(zip.Add("stored.png", AsBytes(std::string_view(text).substr(0, 100)), ZipWriter::Method::Store));
    const Bytes tooBig(6000, 0);
    // The ready-made stream of 6000 bytes is longer than the 200 bytes it stands for, so the
    // writer must keep the plain contents. The deflater is not asked here, nor for the entry added
    // with Store, which leaves 5000 as the one recorded size.
    ASSERT_TRUE(zip.AddDeflated("given.txt", AsBytes(std::string_view(text).substr(0, 200)), tooBig));
    EXPECT_EQ(asked, std::vector<size_t>{5000});
    const Bytes archive = zip.Finish();
    // The contents come to 5000 + 100 + 200 = 5300 bytes and the zip records add roughly 300.
    // Staying below 6000 shows that the oversized stream was left out.
    EXPECT_GT(archive.size(), 5300u) << "every entry stored as it is";
    EXPECT_LT(archive.size(), 6000u);
    // Finish has already run on this writer, and the file written afterwards must still hold all
    // three entries.
    ASSERT_TRUE(zip.WriteFile(folder / "out.zip"));
    ASSERT_TRUE(assets.Mount((folder / "out.zip").string()));
    EXPECT_EQ(assets.ReadText("deflated.txt"), text);
    EXPECT_EQ(assets.ReadText("stored.png"), text.substr(0, 100));
    EXPECT_EQ(assets.ReadText("given.txt"), text.substr(0, 200));
}

}  // namespace
}  // namespace tp
