// The real game in a window, from its start: the first frame it presents is the whole home menu,
// not a frame that fills in later as pictures, programs or fonts arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Png.h"
#include "tests/e2e/GameRun.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

class StartupProcess : public e2e::GameRun {
protected:
    StartupProcess() : GameRun("startup") {}

    // The picture the window showed after `frames` frames of a start from a fresh data folder.
    std::optional<Texture> ShotAfter(int frames, std::string& output) {
        const fs::path shot = dir / ("shot-" + std::to_string(frames) + ".png");
        const fs::path data = dir / ("data-" + std::to_string(frames));
        // The GL driver keeps memory until exit: a sanitizer build is checked for errors, not leaks.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string environment = "ASAN_OPTIONS='" + std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0' ";
        const std::string arguments = "--seed 3 --window 540x960 --frames " + std::to_string(frames) +
                                      " --screenshot '" + shot.string() + "'";
        if (RunCommand(environment + GameCommand("", arguments, data), output) != 0) return std::nullopt;
        std::ifstream in(shot, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return DecodePng(bytes);
    }
};

// The largest difference of one colour channel between the mean colours of a cell of the two
// pictures; cells are a sixth of the width and a twentieth of the height.
constexpr int kColumns = 6, kBands = 20;
double CellDifference(const Texture& a, const Texture& b, int column, int band) {
    const int x0 = column * a.Width() / kColumns, x1 = (column + 1) * a.Width() / kColumns;
    const int y0 = band * a.Height() / kBands, y1 = (band + 1) * a.Height() / kBands;
    double sumA[3] = {0, 0, 0}, sumB[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(a.Width()) + static_cast<size_t>(x)) * 4u;
            for (size_t c = 0; c < 3; ++c) {
                sumA[c] += a.Pixels()[at + c];
                sumB[c] += b.Pixels()[at + c];
            }
        }
    const double pixels = static_cast<double>((x1 - x0) * (y1 - y0));
    double most = 0.0;
    for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(sumA[c] - sumB[c]) / pixels);
    return most;
}

TEST_F(StartupProcess, TheFirstPresentedFrameAlreadyShowsTheWholeHomeMenu) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";
    std::string output;
    const std::optional<Texture> first = ShotAfter(1, output);
    ASSERT_TRUE(first) << output;
    const std::optional<Texture> settled = ShotAfter(120, output);
    ASSERT_TRUE(settled) << output;
    ASSERT_EQ(first->Width(), settled->Width());
    ASSERT_EQ(first->Height(), settled->Height());
    // The coin counter, title, Play and Mini Games buttons, ready lines and bottom bar are there
    // from the start; over them only snow and twinkling lights move and the title and Play button
    // pulse, which moves a cell's mean colour by 15 levels at most. A picture missing from the first
    // frame moves its cells' by far more. The round entries scale in (70 % to 85 % of the height).
    for (int band = 0; band < kBands; ++band) {
        if (band >= 14 && band < 17) continue;
        for (int column = 0; column < kColumns; ++column)
            EXPECT_LT(CellDifference(*first, *settled, column, band), 30.0)
                << "the cell " << column << " of band " << band << " lacks part of what the settled menu shows";
    }
}

}  // namespace
}  // namespace tp
