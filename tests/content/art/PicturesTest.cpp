// The generated pictures: every sticker, gallery icon, app icon, title and praise picture and
// interface sprite exists, decodes at its size, is drawn (not blank), is see-through where it
// should be, and the sets that must tell apart do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/content/art/ArtAssets.h"

namespace tp::test {
namespace {

// One family of pictures that share a size and are compared with each other.
struct PictureSet {
    const char* name;
    std::vector<std::string> paths;  // files in the asset folder
    int width;
    int height;
    bool transparentCorners;         // the picture sits on a see-through surround
};

// The suffix goes between number and extension: folder "ads", count 29 and suffix "Ad" give
// ads/0Ad.png to ads/28Ad.png.
std::vector<std::string> Numbered(const std::string& folder, int count, const std::string& suffix = "") {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) paths.push_back(folder + "/" + std::to_string(i) + suffix + ".png");
    return paths;
}

// This table drives both the size check and the distinctness check, so a new row gets both. The
// counts are exact file numbers from 0, and a missing file fails the test.
std::vector<PictureSet> Sets() {
    return {
        {"stickers", Numbered("Stickers", 32), 256, 256, true},
        {"categories", Numbered("Category", 9), 384, 384, true},
        {"mini-games", Numbered("PuzzleIcons", 9), 384, 384, true},
        {"category titles", Numbered("CategoryTitle", 9), 768, 192, true},
        {"praise", Numbered("Appreciation", 8), 768, 320, true},
        {"title frames", Numbered("Title", 3), 1024, 440, true},
        {"app icons", Numbered("ads", 29, "Ad"), 140, 140, true},
        {"pattern icon", {"Glow/Pattern0.png", "Glow/Pattern1.png"}, 160, 160, true},
    };
}

// Pixels are stored row by row, four bytes each with alpha last. In a picture 256 wide, x 2 and y
// 1 read byte (256 + 2) * 4 + 3 = 1035.
uint8_t Alpha(const Texture& t, int x, int y) { return t.Pixels()[(static_cast<size_t>(y) * t.Width() + x) * 4 + 3]; }

// Share of pixels that are at least half opaque.
double Coverage(const Texture& t) {
    size_t solid = 0;
    // Starts at the first alpha byte and steps a whole pixel; the comparison adds 1 or 0.
    for (size_t i = 3; i < t.Pixels().size(); i += 4) solid += t.Pixels()[i] >= 128;
    return static_cast<double>(solid) / (t.Pixels().size() / 4);
}

// Distinct colours among the opaque pixels, coarsely binned: a flat blob has a handful.
size_t ColourVariety(const Texture& t) {
    std::set<int> bins;
    const auto& p = t.Pixels();
    for (size_t i = 0; i < p.size(); i += 4) {
        // Soft edges and glows are left out, so fading alone does not pass for variety.
        if (p[i + 3] < 200) continue;
        // Keeps the top four bits of each channel and packs them into one number: 255, 128, 16
        // becomes 0xF81. Shades that agree in those bits share a bin, so slight noise adds little.
        bins.insert((p[i] >> 4) << 8 | (p[i + 1] >> 4) << 4 | (p[i + 2] >> 4));
    }
    return bins.size();
}

// Mean absolute difference of premultiplied channels over every other pixel, 0 (same) to 255.
double Difference(const Texture& a, const Texture& b) {
    double sum = 0;
    size_t count = 0;
    const auto& p = a.Pixels();
    const auto& q = b.Pixels();
    // Eight bytes are two pixels. The second picture is read at the first one's offsets, so both
    // must have the same size.
    for (size_t i = 0; i < p.size(); i += 8) {
        // Weighting by alpha makes the colour stored under fully transparent pixels count for
        // nothing; otherwise two pictures could differ in ways nobody sees.
        for (int c = 0; c < 3; ++c) sum += std::abs(p[i + c] * p[i + 3] / 255.0 - q[i + c] * q[i + 3] / 255.0);
        sum += std::abs(p[i + 3] - q[i + 3]);
        // Three colours and alpha make four values per pixel. If the sampled pixels are opaque and
        // differ only by 8 in red, the result is 8 / 4 = 2.
        count += 4;
    }
    return sum / static_cast<double>(count);
}

// Size, coverage and colour failures are collected for all pictures, but a picture that does not
// load stops the test, because everything after it reads the pixels.
TEST(Pictures, EverySetDecodesAtItsSizeAndIsDrawn) {
    for (const PictureSet& set : Sets()) {
        for (const std::string& path : set.paths) {
            SCOPED_TRACE(path);
            const std::optional<Texture> picture = LoadPicture(path);
            ASSERT_TRUE(picture.has_value()) << "missing or not a PNG";
            EXPECT_EQ(picture->Width(), set.width);
            EXPECT_EQ(picture->Height(), set.height);
            const double coverage = Coverage(*picture);
            EXPECT_GT(coverage, 0.08) << set.name << ": almost nothing drawn";
            EXPECT_GT(ColourVariety(*picture), 24u) << set.name << ": flat, not finished art";
            if (set.transparentCorners) {
                // The last column and row, so the four corner reads stay inside the picture.
                const int w = picture->Width() - 1, h = picture->Height() - 1;
                EXPECT_EQ(Alpha(*picture, 0, 0), 0);
                EXPECT_EQ(Alpha(*picture, w, 0), 0);
                EXPECT_EQ(Alpha(*picture, 0, h), 0);
                EXPECT_EQ(Alpha(*picture, w, h), 0);
                // Clear corners alone could be four stray pixels; this also asks that more than 3%
                // of the picture is less than half opaque.
                EXPECT_LT(coverage, 0.97) << set.name << ": no see-through surround";
            }
        }
    }
}

// Loads a whole set first and then compares each pair once: 32 stickers make 496 comparisons.
TEST(Pictures, PicturesOfASetAreDistinct) {
    for (const PictureSet& set : Sets()) {
        std::vector<Texture> pictures;
        for (const std::string& path : set.paths) {
            std::optional<Texture> t = LoadPicture(path);
            ASSERT_TRUE(t.has_value()) << path;
            pictures.push_back(std::move(*t));
        }
        for (size_t i = 0; i < pictures.size(); ++i) {
            for (size_t j = i + 1; j < pictures.size(); ++j) {
                // The limit is on the mean over the picture, so a small changed detail on an
                // otherwise equal picture may not reach it.
                EXPECT_GT(Difference(pictures[i], pictures[j]), 2.0)
                    << set.paths[i] << " and " << set.paths[j] << " look alike";
            }
        }
    }
}

TEST(Pictures, TitleFramesGoFromRaisedToPoppedIn) {
    const std::optional<Texture> raised = LoadPicture("Title/0.png");
    const std::optional<Texture> half = LoadPicture("Title/1.png");
    const std::optional<Texture> popped = LoadPicture("Title/2.png");
    ASSERT_TRUE(raised && half && popped);
    // The half-way frame lies between the other two.
    const double whole = Difference(*raised, *popped);
    // Each step has to be smaller than the whole change, which fails if the middle frame is a copy
    // of either end or frames are swapped so that an end lies in the middle.
    EXPECT_LT(Difference(*raised, *half), whole);
    EXPECT_LT(Difference(*half, *popped), whole);
}

TEST(Pictures, InterfaceSpritesHaveBordersThatFit) {
    const std::optional<std::string> text = ReadAsset("UI/borders.json");
    ASSERT_TRUE(text.has_value());
    const nlohmann::json borders = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(borders.is_object());
    const char* required[] = {"ButtonRed", "ButtonGreen", "ButtonGold", "Panel", "BadgeNew", "TabActive",
                              "TabInactive", "Coin", "ProgressFrame", "ProgressFill", "Gear", "ArrowLeft",
                              "ArrowRight", "Close", "Star", "Lock", "Check", "Play", "MusicOn", "MusicOff",
                              "SoundOn", "SoundOff", "VibrationOn", "VibrationOff"};
    // A plain expectation, so one run lists every missing name.
    for (const char* name : required) EXPECT_TRUE(borders.contains(name)) << name;
    int sliced = 0;
    for (const auto& [name, b] : borders.items()) {
        SCOPED_TRACE(name);
        const std::optional<Texture> sprite = LoadPicture("UI/" + name + ".png");
        ASSERT_TRUE(sprite.has_value());
        ASSERT_TRUE(b.is_array() && b.size() == 4);
        // The order in the file is left, bottom, right, top, which differs from the usual
        // clockwise one.
        const int left = b[0], bottom = b[1], right = b[2], top = b[3];
        EXPECT_GE(std::min({left, bottom, right, top}), 0);
        // Strictly less, so at least one column is left to stretch between the borders: at width
        // 10, borders 5 and 4 pass and 5 and 5 do not. The next check does the same for rows.
        EXPECT_LT(left + right, sprite->Width());
        EXPECT_LT(top + bottom, sprite->Height());
        EXPECT_GT(Coverage(*sprite), 0.05);
        // A sprite counts as sliced when its left border is above 0.
        sliced += left > 0;
    }
    EXPECT_GE(sliced, 8) << "buttons, panel, tabs, bar and slots are drawn sliced";
}

TEST(Pictures, SlicedButtonCentreStretchesCleanly) {
    // The middle column of a 9-slice button is one colour from left to right, so stretching it
    // adds no seams.
    const std::optional<Texture> button = LoadPicture("UI/ButtonRed.png");
    ASSERT_TRUE(button.has_value());
    const int y = button->Height() / 2;
    const auto& p = button->Pixels();
    auto at = [&](int x, int c) { return static_cast<int>(p[(static_cast<size_t>(y) * button->Width() + x) * 4 + c]); };
    // Skips 60 columns at each side, where the rounded ends may lie, and compares the rest with
    // column 60 rather than with the neighbour, so a slow gradient cannot creep through within the
    // tolerance of 2.
    for (int x = 60; x < button->Width() - 60; ++x) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(at(x, c), at(60, c), 2) << "x " << x;
    }
    EXPECT_GT(at(128, 0), 180) << "a red button";
    EXPECT_LT(at(128, 2), 120);
}

// The texture holds one column per colour, glow in row 0 and body in row 1, and has to repeat the
// numbers of the JSON file.
TEST(Pictures, NeonDataMatchesTheNeonTexture) {
    const std::optional<std::string> text = ReadAsset("Glow/NeonColors.json");
    ASSERT_TRUE(text.has_value());
    const nlohmann::json file = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(file.contains("colors") && file.contains("picture"));
    const std::optional<Texture> table = LoadPicture(file["picture"].get<std::string>() + ".png");
    ASSERT_TRUE(table.has_value());
    const nlohmann::json& colors = file["colors"];
    // These sizes are asserted because the loop below indexes the JSON list by texture column.
    ASSERT_EQ(table->Width(), static_cast<int>(colors.size()));
    ASSERT_EQ(table->Height(), 2);
    ASSERT_GE(colors.size(), 8u);
    for (int x = 0; x < table->Width(); ++x) {
        SCOPED_TRACE(x);
        const glm::vec4 glow = table->GetPixel(x, 0);
        const glm::vec4 body = table->GetPixel(x, 1);
        for (int c = 0; c < 3; ++c) {
            // GetPixel gives channels from 0 to 1. Scaled back, they may be off by half a step,
            // enough for float rounding but not for a neighbouring byte value.
            EXPECT_NEAR(glow[c] * 255, colors[x]["glow"][c].get<int>(), 0.5);
            EXPECT_NEAR(body[c] * 255, colors[x]["body"][c].get<int>(), 0.5);
        }
    }
}

}  // namespace
}  // namespace tp::test
