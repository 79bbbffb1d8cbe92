// The generator itself: the same bytes on every run, the gallery pictures, the fonts and the
// maker's configuration in the asset folder.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/assets/Png.h"

namespace tp::testing {
namespace {

namespace fs = std::filesystem;

// Checks the content tool by its output. Two tests run it through the shell into temporary folders
// named after the process id, and compare the files byte for byte with the build's asset folder or
// with an earlier run. The other two only read the asset folder, which therefore has to be
// generated beforehand. Read returns a file's bytes, or nothing when it cannot be opened, so a
// missing file fails the comparisons with real content.
std::vector<char> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Generator, MakesTheSameToysByteForByteOnEveryRun) {
    const fs::path again = fs::temp_directory_path() / ("tp-models-" + std::to_string(::getpid()));
    // TP_CONTENT_FLAGS is joined by the compiler as a string literal, so unless it is empty it
    // must begin with a space to stay apart from "models".
    const std::string command = "'" TP_BINARY_DIR "/content/tpcontent' --out '" + again.string() + "' --only models" TP_CONTENT_FLAGS " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    size_t compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(again)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), again);
        EXPECT_EQ(Read(e.path()), Read(fs::path(TP_ASSET_DIR) / rel)) << rel << " differs from the build's copy";
        ++compared;
    }
    fs::remove_all(again);
    // 74 loose toys, 105 pictures, 3 packed files, the neon table and the catalogue.
    EXPECT_EQ(compared, 74u + 105u + 3u + 1u + 1u);
}

// Deflated pictures kept from an earlier run are reused only when they inflate to the very pixels
// asked for: swapped or damaged files give the same pictures as a run without them.
TEST(Generator, KeptPicturesThatDoNotMatchAreMadeAfresh) {
    const fs::path root = fs::temp_directory_path() / ("tp-kept-" + std::to_string(::getpid()));
    const fs::path kept = root / "kept";
    // Both runs share one kept folder but write to different output folders, so the second run
    // meets what the first one left behind.
    auto run = [&](const std::string& out) {
        const std::string command = "'" TP_BINARY_DIR "/content/tpcontent' --out '" + (root / out).string() +
                                    "' --keep '" + kept.string() + "' --only glow >/dev/null 2>&1";
        return std::system(command.c_str());
    };
    ASSERT_EQ(run("first"), 0);
    std::vector<fs::path> streams;
    for (const auto& e : fs::directory_iterator(kept)) streams.push_back(e.path());
    // With fewer than two streams there would be nothing to swap.
    ASSERT_GE(streams.size(), 2u) << "the glow pictures were not kept";
    // Every stream takes the next one's bytes, and the last is cut short.
    const std::vector<char> firstBytes = Read(streams.front());
    // Each stream is overwritten before the next one is changed, so it receives original bytes.
    // Streams a, b, c end up as b, c and the first half of a, whose bytes were saved before the
    // loop.
    for (size_t i = 0; i + 1 < streams.size(); ++i) {
        const std::vector<char> next = Read(streams[i + 1]);
        std::ofstream(streams[i], std::ios::binary).write(next.data(), static_cast<std::streamsize>(next.size()));
    }
    std::ofstream(streams.back(), std::ios::binary).write(firstBytes.data(), static_cast<std::streamsize>(firstBytes.size() / 2));
    ASSERT_EQ(run("second"), 0);
    size_t compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(root / "first")) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        EXPECT_EQ(Read(e.path()), Read(root / "second" / fs::relative(e.path(), root / "first"))) << e.path().filename();
        ++compared;
    }
    // Guards against a comparison that found no pictures to compare.
    EXPECT_GE(compared, 2u);
    fs::remove_all(root);
}

TEST(Generator, GalleryPicturesShowTheToyOnATransparentSquare) {
    std::ifstream in(fs::path(TP_ASSET_DIR) / "catalogue.json");
    const auto catalogue = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(catalogue.is_object());
    for (const auto& model : catalogue["models"]) {
        const std::string path = model["picture"];
        const auto bytes = Read(fs::path(TP_ASSET_DIR) / (path + ".png"));
        const auto picture = DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(picture) << path;
        EXPECT_EQ(picture->Width(), 256);
        EXPECT_EQ(picture->Height(), 256);
        EXPECT_EQ(picture->GetPixel(0, 0).a, 0.0f) << path << ": the corners are see-through";
        EXPECT_EQ(picture->GetPixel(255, 255).a, 0.0f) << path;
        // Samples every fourth pixel both ways, 64 x 64 = 4096 points, so more than 400 means the
        // toy fills roughly a tenth of the square or more.
        int opaque = 0;
        for (int y = 0; y < 256; y += 4)
            for (int x = 0; x < 256; x += 4) opaque += picture->GetPixel(x, y).a > 0.99f ? 1 : 0;
        EXPECT_GT(opaque, 400) << path << ": the toy covers too little of its picture";
    }
}

TEST(Generator, CopiesTheFontsAndWritesTheMakersValues) {
    for (const char* font : {"Fonts/Comfortaa-Bold.ttf", "Fonts/Lobster.otf", "Fonts/DejaVuSans.ttf"})
        EXPECT_GT(Read(fs::path(TP_ASSET_DIR) / font).size(), 10000u) << font;
    std::ifstream in(fs::path(TP_ASSET_DIR) / "config" / "app.json");
    const auto config = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(config.is_object());
    EXPECT_GE(config["appUrls"].size(), 29u) << "the download offer walks 29 entries";
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    for (const auto& app : config["appUrls"]) EXPECT_EQ(app.get<std::string>().rfind("org.tinselpop.", 0), 0u) << app;
    for (const char* key : {"videoID", "rewardedInterstitialID", "storeUrl", "socialPageUrl", "privacyPolicyUrl", "termsUrl"}) {
        // Must stop the test here: indexing a const json object with a key it lacks is undefined.
        ASSERT_TRUE(config.contains(key)) << key;
        EXPECT_FALSE(config[key].get<std::string>().empty()) << key;
    }
    EXPECT_EQ(config["storeUrl"].get<std::string>().rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace tp::testing
