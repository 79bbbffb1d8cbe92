// The zip reader of the browser build's asset folder: what the zip writer packs reads back entry
// for entry, folders follow from the names, and damaged archives are refused rather than read
// past their bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/assets/ZipReader.h"
#include "engine/assets/ZipWriter.h"

namespace tp {
namespace {

// Each archive is packed by ZipWriter, opened by ZipReader, and then looked up with Find, Read and
// List, so the two sides check each other. Damage is done by patching header fields or data at
// fixed offsets in a finished archive. Faults in the end record or the directory must make Open
// fail, while faults in one entry's header, method or data pass Open and surface at Read.
void Put32(Bytes& b, size_t at, uint32_t v) {
    // The lowest byte goes first, as zip stores its numbers, and the buffer does not grow:
    // 0xfffffff0 becomes f0 ff ff ff over four bytes that must already exist from `at` on.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Get32(const Bytes& b, size_t at) {
    // The top byte is widened to unsigned before the shift, because a byte of 0x80 or more moved
    // up by 24 would not fit the int it is otherwise promoted to.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The i >> 7 term keeps the content from simply repeating every 256 bytes: byte 0 is 0, but byte
// 128 is 128 ^ 1 = 129 and byte 256 is 2. A misplaced or dropped run therefore shows up in a
// comparison.
Bytes Pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 131) ^ (i >> 7));
    return b;
}

// The order matters: the large entry comes first, so its local header lies at offset 0 and the
// tests can patch it by position. The small one serves as the undamaged neighbour.
Bytes TwoEntries(ZipWriter::Method method) {
    ZipWriter zip(method);
    EXPECT_TRUE(zip.Add("models/73.glb", Pattern(70000)));
    EXPECT_TRUE(zip.Add("readme.txt", std::string_view("hello hello hello hello")));
    return zip.Finish();
}

TEST(ZipReaderTest, StoredAndDeflatedEntriesReadBackAsWritten) {
    for (const ZipWriter::Method method : {ZipWriter::Method::Store, ZipWriter::Method::Deflate}) {
        SCOPED_TRACE(method == ZipWriter::Method::Store ? "stored" : "deflated");
        ZipWriter zip(method);
        ASSERT_TRUE(zip.Add("empty.txt", std::string_view()));
        ASSERT_TRUE(zip.Add("a/b/c/deep.txt", std::string_view("deep")));
        ASSERT_TRUE(zip.Add("blob.bin", Pattern(70000)));
        ASSERT_TRUE(zip.Add("Pop It Burst/0.png", std::string_view("spaces in the folder")));
        const Bytes archive = zip.Finish();

        ZipReader reader;
        std::string error;
        ASSERT_TRUE(reader.Open(archive, error)) << error;
        ASSERT_EQ(reader.Entries().size(), 4u);
        const auto read = [&](std::string_view name) {
            const ZipReader::Entry* e = reader.Find(name);
            EXPECT_NE(e, nullptr) << name;
            std::string why;
            auto bytes = e ? reader.Read(*e, why) : std::nullopt;
            EXPECT_TRUE(bytes) << why;
            // A failed read yields three bytes that match none of the expected contents; an empty
            // fallback would let a failure pass as the contents of "empty.txt".
            return bytes.value_or(Bytes{1, 2, 3});
        };
        EXPECT_EQ(read("empty.txt"), Bytes());
        EXPECT_EQ(read("a/b/c/deep.txt"), Bytes({'d', 'e', 'e', 'p'}));
        EXPECT_EQ(read("/blob.bin"), Pattern(70000)) << "a leading slash names the same entry";
        EXPECT_EQ(read("Pop It Burst/0.png").size(), 20u);
        if (method == ZipWriter::Method::Deflate) {
            // Method 8 is deflate in the zip format. Only the large blob is checked, since the
            // writer may store an entry that deflating would not shrink.
            EXPECT_EQ(reader.Find("blob.bin")->method, 8);
        }
        EXPECT_EQ(reader.Find("blob"), nullptr);
        EXPECT_EQ(reader.Find("a/b"), nullptr) << "a folder is not an entry";
    }
}

TEST(ZipReaderTest, FoldersFollowFromTheNames) {
    ZipWriter zip;
    for (const char* name : {"Prefabs/6/0.glb", "Prefabs/6/1.glb", "Prefabs/7/0.glb", "catalogue.json", "Prefabsx.txt"})
        ASSERT_TRUE(zip.Add(name, std::string_view("x")));
    const Bytes archive = zip.Finish();
    ZipReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(archive, error)) << error;

    struct Case {
        const char* folder;
        std::vector<std::string> names;
    };
    // Three names under "Prefabs/" must give that folder once at the root, and "Prefabs/6/" shows
    // that a trailing slash is accepted. "Prefab" is only the start of a name and "catalogue.json"
    // is a file, so both list nothing.
    for (const Case& c : {Case{"", {"Prefabs", "catalogue.json", "Prefabsx.txt"}}, Case{"Prefabs", {"6", "7"}},
                          Case{"Prefabs/6/", {"0.glb", "1.glb"}}, Case{"Prefab", {}}, Case{"catalogue.json", {}}}) {
        SCOPED_TRACE(c.folder);
        std::vector<std::string> listed = reader.List(c.folder);
        std::sort(listed.begin(), listed.end());
        std::vector<std::string> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(reader.IsFolder(c.folder), !c.names.empty() || std::string_view(c.folder).empty());
    }
}

TEST(ZipReaderTest, ArchivesThatDoNotAddUpAreRefusedAtOpen) {
    const Bytes good = TwoEntries(ZipWriter::Method::Store);
    // The end record is 22 bytes when the archive has no comment. Within it the entry count is at
    // 10, the directory's size at 12 and its offset at 16.
    const size_t end = good.size() - 22;
    const uint32_t directoryAt = Get32(good, end + 16);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Each case breaks one field. Setting the count to 9 leaves a directory that holds two
    // entries, and a name length of 0xffff claims 65535 bytes. In a directory entry the flags are
    // at 8, where bit 0 means encrypted, and the name length is at 28.
    const Case cases[] = {
        {"too short", [](Bytes& b) { b.resize(10); }},
        {"no end record", [](Bytes& b) { b.resize(b.size() - 22); }},
        {"directory offset past the end", [&](Bytes& b) { Put32(b, end + 16, 0xfffffff0u); }},
        {"directory size past the end", [&](Bytes& b) { Put32(b, end + 12, 0x7fffffffu); }},
        {"more entries than the directory holds", [&](Bytes& b) { b[end + 10] = 9; }},
        {"a damaged directory entry", [&](Bytes& b) { Put32(b, directoryAt, 0x12345678u); }},
        {"a name running past the directory", [&](Bytes& b) { b[directoryAt + 28] = 0xff; b[directoryAt + 29] = 0xff; }},
        {"an encrypted entry", [&](Bytes& b) { b[directoryAt + 8] |= 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        c.damage(bad);
        ZipReader reader;
        std::string error;
        EXPECT_FALSE(reader.Open(bad, error));
        EXPECT_FALSE(error.empty());
        // A refused archive must not leave part of its directory behind, even in the count case,
        // where two sound entries precede the mismatch.
        EXPECT_TRUE(reader.Entries().empty());
    }
}

TEST(ZipReaderTest, DamagedEntryDataIsRefusedAtRead) {
    // The first entry, "models/73.glb", has its local header at 0 and its data at 30 + 13.
    constexpr size_t kData = 30 + 13;
    struct Case {
        const char* what;
        ZipWriter::Method method;
        std::function<void(Bytes&)> damage;
        const char* reason;
    };
    // The flipped byte leaves the length of the stored data unchanged, so the checksum has to
    // catch it. Bytes of 0xff start a deflate block with the reserved type 3, which no inflater
    // accepts. The last case changes the method in the directory entry and leaves the local header
    // alone, so the directory's value must be the one Read goes by.
    const Case cases[] = {
        {"a flipped byte", ZipWriter::Method::Store, [](Bytes& b) { b[kData + 100] ^= 0x40; }, "CRC"},
        {"deflated bytes overwritten", ZipWriter::Method::Deflate,
         [](Bytes& b) { std::fill_n(b.begin() + kData, 64, 0xff); }, "damaged"},
        {"a local header overwritten", ZipWriter::Method::Store, [](Bytes& b) { Put32(b, 0, 0); }, "local header"},
        {"an unknown method", ZipWriter::Method::Store,
         [](Bytes& b) { b[Get32(b, b.size() - 22 + 16) + 10] = 12; }, "method 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes archive = TwoEntries(c.method);
        c.damage(archive);
        ZipReader reader;
        std::string error;
        ASSERT_TRUE(reader.Open(archive, error)) << error;
        const auto bytes = reader.Read(*reader.Find("models/73.glb"), error);
        EXPECT_FALSE(bytes);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The other entry is untouched and still reads.
        EXPECT_TRUE(reader.Read(*reader.Find("readme.txt"), error)) << error;
    }
    // An entry whose recorded sizes point past the archive is refused, not read beyond it.
    Bytes archive = TwoEntries(ZipWriter::Method::Store);
    ZipReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(archive, error));
    // The edit is made on a copy, so the reader's own entry stays as it was. Both sizes get the
    // same 8388607 bytes, as a stored entry's sizes agree, which leaves the bounds as the reason
    // to refuse an archive of some 70 KB.
    ZipReader::Entry entry = *reader.Find("readme.txt");
    entry.packedSize = entry.size = 0x7fffffu;
    EXPECT_FALSE(reader.Read(entry, error));
    EXPECT_NE(error.find("past the archive"), std::string::npos) << error;
}

}  // namespace
}  // namespace tp
