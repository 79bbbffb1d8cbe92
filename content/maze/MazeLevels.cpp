// The maze level pictures "MazeTextures/1..305": carving by rolls, judging, colouring, writing.
//
// [SECTION] Sizes: small and gentle first, large and winding later
// [SECTION] Carving: the ball's own rolls open the corridors
// [SECTION] Picture: pure red walls, white bubbles, the colour code of the colourful levels

#include "content/maze/MazeLevels.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tp::content {
namespace {

using maze::Cell;
using maze::Grid;
using maze::Roll;

// ---------------------------------------------------------------------------------------------
// [SECTION] Sizes
// ---------------------------------------------------------------------------------------------

// The first level teaches the swipe: the ball starts at the middle of the bottom, where the
// tutorial hand shows an upward stroke beside it, and three strokes clear it.
Grid FirstLevel() {
    Grid g{5, 7, std::vector<uint8_t>(35, 1)};
    for (int x = 2; x <= 3; ++x)
        for (int y = 1; y <= 5; ++y) g.wall[g.Index({x, y})] = 0;
    return g;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Carving
// ---------------------------------------------------------------------------------------------

// Far more than any level needs (a few tries at most); a bound, so a bad change fails loudly.
constexpr uint32_t kMostAttempts = 2000;

enum State : uint8_t { kWall = 1, kOpen = 0, kKept = 2 };  // kKept: a wall some roll stops at

class Carver {
public:
    Carver(MazeSize size, uint32_t seed) : g_{size.width, size.height, {}}, random_(seed) {
        state_.assign(static_cast<size_t>(size.width * size.height), kWall);
        for (int x = 0; x < size.width; ++x)
            for (int y = 0; y < size.height; ++y)
                if (x == 0 || y == 0 || x == size.width - 1 || y == size.height - 1) state_[g_.Index({x, y})] = kKept;
    }

    Grid Carve(float openShare, int longest) {
        const int interior = (g_.width - 2) * (g_.height - 2);
        const int target = std::max(4, static_cast<int>(std::lround(openShare * static_cast<float>(interior))));
        Cell at{1, 1};
        Open(at);
        int open = 1;
        for (int rolls = 0; rolls < interior * 6 && open < target; ++rolls) {
            struct Option {
                Roll roll;
                int length;
                int fresh;
            };
            std::vector<Option> options;
            for (Roll r : maze::kRolls) {
                Cell c = at;
                int fresh = 0;
                for (int length = 1; length <= longest; ++length) {
                    c = maze::Step(c, r);
                    if (state_[g_.Index(c)] == kKept) break;
                    fresh += state_[g_.Index(c)] == kWall;
                    const uint8_t beyond = state_[g_.Index(maze::Step(c, r))];
                    if (beyond != kOpen) options.push_back({r, length, fresh});
                }
            }
            if (options.empty()) break;
            // Mostly rolls that open something new, now and then a plain journey elsewhere.
            std::vector<Option> opening;
            for (const Option& o : options)
                if (o.fresh > 0) opening.push_back(o);
            const std::vector<Option>& pool = !opening.empty() && Next(10) < 9 ? opening : options;
            const Option pick = pool[Next(static_cast<uint32_t>(pool.size()))];
            for (int i = 0; i < pick.length; ++i) {
                at = maze::Step(at, pick.roll);
                if (state_[g_.Index(at)] == kWall) ++open;
                Open(at);
            }
            state_[g_.Index(maze::Step(at, pick.roll))] = kKept;
        }
        g_.wall.resize(state_.size());
        for (size_t i = 0; i < state_.size(); ++i) g_.wall[i] = state_[i] == kOpen ? 0 : 1;
        return g_;
    }

private:
    void Open(Cell c) { state_[g_.Index(c)] = kOpen; }
    uint32_t Next(uint32_t below) { return static_cast<uint32_t>(random_() % below); }

    Grid g_;
    std::vector<uint8_t> state_;
    std::mt19937 random_;
};

// A maze with a row or column of nothing but wall would waste the screen the camera gives it.
bool FillsThePicture(const Grid& g) {
    for (int x = 1; x < g.width - 1; ++x) {
        bool any = false;
        for (int y = 1; y < g.height - 1; ++y) any = any || g.Bubble({x, y});
        if (!any) return false;
    }
    for (int y = 1; y < g.height - 1; ++y) {
        bool any = false;
        for (int x = 1; x < g.width - 1; ++x) any = any || g.Bubble({x, y});
        if (!any) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Picture
// ---------------------------------------------------------------------------------------------

bool IsColourful(int level) {
    return std::find(kColourfulLevels.begin(), kColourfulLevels.end(), level) != kColourfulLevels.end();
}

// Bands of the colour code from the bottom up; the last band keeps the colour before it.
constexpr std::array<std::array<uint8_t, 3>, 5> kBands{{{255, 0, 255}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0},
                                                        {255, 255, 255}}};

std::vector<uint8_t> Paint(const Grid& g, bool colourful) {
    std::vector<uint8_t> rgba(static_cast<size_t>(g.width * g.height * 4), 255);
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            uint8_t* p = &rgba[(static_cast<size_t>(g.height - 1 - y) * static_cast<size_t>(g.width) +
                                static_cast<size_t>(x)) * 4];
            std::array<uint8_t, 3> c{255, 255, 255};
            if (g.Wall({x, y})) c = {255, 0, 0};
            else if (colourful) c = kBands[static_cast<size_t>((y + x / 3) * 5 / (g.height + g.width / 3))];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
        }
    return rgba;
}

}  // namespace

MazeSize LevelSize(int level) {
    const double t = std::clamp((level - 1) / static_cast<double>(kMazeLevels - 1), 0.0, 1.0);
    const int width = 5 + 2 * static_cast<int>(std::floor(5.0 * std::sqrt(t)));
    // Narrow mazes see a narrow field of view, so they stay short; wide ones may stand taller.
    const int height = width + 2 + 2 * std::max(0, (width - 9) / 2);
    return {width, height};
}

MazeLevel MakeLevel(int level) {
    MazeLevel out;
    if (level == 1) {
        out.grid = FirstLevel();
        out.attempts = 1;
    } else {
        const MazeSize size = LevelSize(level);
        const double t = (level - 1) / static_cast<double>(kMazeLevels - 1);
        // Long straight runs at first; later shorter runs and more of the maze opened: more turns.
        const int longest = std::max(2, static_cast<int>(std::lround(size.height - 2 - 4 * t)));
        const float share = static_cast<float>(0.5 + 0.15 * t);
        for (uint32_t attempt = 0; attempt < kMostAttempts; ++attempt) {
            Carver carver(size, static_cast<uint32_t>(level) * 7919u + attempt * 104729u + 17u);
            Grid g = carver.Carve(share, longest);
            if (g.Bubbles() >= 4 && FillsThePicture(g) && maze::Judge(g).Fair()) {
                out.grid = std::move(g);
                out.attempts = static_cast<int>(attempt) + 1;
                break;
            }
        }
        if (out.attempts == 0) return out;  // no fair carving: the caller refuses to ship the level
    }
    out.rgba = Paint(out.grid, IsColourful(level));
    return out;
}

}  // namespace tp::content
