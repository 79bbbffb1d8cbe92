// The archive a package ships: written by the content tool from an asset folder, it reads back
// entry for entry through the game's asset system, stores what deflate cannot shrink, and the
// same folder gives the same bytes.

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/engine/assets/AssetFolder.h"

namespace tp::testing {
namespace {

namespace fs = std::filesystem;
using test::AssetFolderTest;

uint32_t Read32(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Pack(const fs::path& folder, const fs::path& archive, const char* flags) {
    const std::string command = "'" TP_BINARY_DIR "/content/tpcontent' --archive '" + archive.string() + "' --assets '" +
                                folder.string() + "'" + flags + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Entry name -> zip method (0 stored, 8 deflated), from the central directory.
std::map<std::string, uint16_t> Methods(const Bytes& zip) {
    std::map<std::string, uint16_t> methods;
    const size_t end = zip.size() - 22;
    size_t at = Read32(zip, end + 16);
    for (uint16_t i = 0, n = Read16(zip, end + 10); i < n; ++i) {
        const uint16_t nameSize = Read16(zip, at + 28);
        const size_t skip = 46u + nameSize + Read16(zip, at + 30) + Read16(zip, at + 32);
        methods[std::string(zip.begin() + static_cast<long>(at) + 46, zip.begin() + static_cast<long>(at) + 46 + nameSize)] =
            Read16(zip, at + 10);
        at += skip;
    }
    return methods;
}

class FolderArchive : public AssetFolderTest {
protected:
    // A folder shaped like the game's: loose toys and text to deflate, pictures, a clip and a
    // packed file to store, an empty file and names with spaces.
    void SetUp() override {
        AssetFolderTest::SetUp();
        Bytes glb(60000);
        for (size_t i = 0; i < glb.size(); ++i) glb[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
        Bytes noise(5000);
        uint32_t x = 12345;
        for (uint8_t& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
        Put("Prefabs/1/0.glb", glb);
        Put("catalogue.json", std::string(4000, ' ') + "{\"toys\": []}");
        Put("Pop It Burst/0.png", std::string(3000, 'p'));  // deflatable bytes, still stored
        Put("Music/Theme.ogg", std::string(3000, 'o'));
        Put("prefabs6.zip", std::string(3000, 'z'));
        Put("Sounds/noise.bin", noise);  // deflate would grow it
        Put("empty.txt", std::string_view());
        for (const auto& e : fs::recursive_directory_iterator(folder.Path()))
            if (e.is_regular_file()) files[fs::relative(e.path(), folder.Path()).generic_string()] = ReadAll(e.path());
        fs::create_directories(packed.Path());
    }

    test::TempFolder packed;
    std::map<std::string, Bytes> files;
};

TEST_F(FolderArchive, EveryFileReadsBackByteForByteAndOnlyWhatShrinksIsDeflated) {
    for (const char* flags : {"", " --quick-deflate"}) {
        SCOPED_TRACE(*flags ? "zlib" : "zopfli");
        const fs::path archive = packed / (*flags ? "quick.zip" : "zopfli.zip");
        ASSERT_EQ(Pack(folder.Path(), archive, flags), 0);
        const Bytes zip = ReadAll(archive);
        const std::map<std::string, uint16_t> methods = Methods(zip);
        EXPECT_EQ(methods, (std::map<std::string, uint16_t>{{"Music/Theme.ogg", 0},
                                                            {"Pop It Burst/0.png", 0},
                                                            {"Prefabs/1/0.glb", 8},
                                                            {"Sounds/noise.bin", 0},
                                                            {"empty.txt", 0},
                                                            {"prefabs6.zip", 0}}));
        // Names in byte order: the first local header names the first of them.
        EXPECT_EQ(std::string(zip.begin() + 30, zip.begin() + 30 + Read16(zip, 26)), "Music/Theme.ogg");

        assets.UnmountAll();
        ASSERT_TRUE(assets.Mount(archive.string()));
        for (const auto& [name, bytes] : files) {
            if (name == "catalogue.json") continue;
            EXPECT_EQ(assets.ReadBytes(name), bytes) << name;
        }
        EXPECT_FALSE(assets.Exists("catalogue.json")) << "the tests' toy catalogue does not ship";
        EXPECT_LT(zip.size(), 3 * 3000u + 5000u + 60000u / 4) << "the stored files and the toy deflated";
    }
    // zopfli's streams are smaller than zlib's best for the same files.
    EXPECT_LT(fs::file_size(packed / "zopfli.zip"), fs::file_size(packed / "quick.zip"));
}

TEST_F(FolderArchive, TheSameFolderGivesTheSameBytesWhateverTheFileTimes) {
    ASSERT_EQ(Pack(folder.Path(), packed / "a.zip", ""), 0);
    fs::last_write_time(folder / "catalogue.json", fs::last_write_time(folder / "catalogue.json") - std::chrono::hours(50));
    ASSERT_EQ(Pack(folder.Path(), packed / "b.zip", ""), 0);
    EXPECT_EQ(ReadAll(packed / "a.zip"), ReadAll(packed / "b.zip"));
}

TEST_F(FolderArchive, AFolderThatIsNotThereOrAnArchiveThatCannotBeWrittenFails) {
    EXPECT_EQ(Pack(folder / "gone", packed / "a.zip", ""), 1);
    EXPECT_FALSE(fs::exists(packed / "a.zip"));
    EXPECT_EQ(Pack(folder.Path(), packed / "no-such-folder" / "a.zip", ""), 1);
    EXPECT_EQ(Pack(folder.Path(), packed / "a.zip", " --archive"), 2) << "a flag without its value is refused";
}

}  // namespace
}  // namespace tp::testing
