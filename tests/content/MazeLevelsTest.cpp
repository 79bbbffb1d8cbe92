// The shipped maze pictures: all 305 are there, closed, and can be cleared from the first bubble
// by rolls that stop at walls, without a roll that strands the ball; sizes grow with the level;
// the colourful ones carry the colour code. Also the maze's materials and ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/maze/MazeSolver.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLoader.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GlobalValues.h"
#include "game/minigames/board/PlayerMovement.h"
#include "tests/content/ContentFixture.h"

namespace tp::testing {
namespace {

// Compared with exact equality, alpha included, so a pixel even slightly off this red reads as
// open floor.
constexpr glm::vec4 kRed{1, 0, 0, 1};

// Turns a picture into the solver's grid, one pixel to one cell with the same x and y. Only walls
// are recorded, so a colour-coded pixel counts as floor like any other colour that isn't red.
maze::Grid Read(const Texture& t) {
    maze::Grid g{t.Width(), t.Height(), {}};
    // The wall list starts empty and must have its full size before the loop writes through Index.
    g.wall.resize(static_cast<size_t>(g.width * g.height));
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) g.wall[g.Index({x, y})] = t.GetPixel(x, y) == kRed;
    return g;
}

class MazeContent : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        RegisterMaterialLoader(*assets_);
    }
};

TEST_F(MazeContent, EveryPictureCanBeClearedFromItsFirstBubbleAndStrandsNoOne) {
    for (int level = 1; level <= 305; ++level) {
        const auto t = assets_->Load<Texture>("MazeTextures/" + std::to_string(level));
        // Stops the whole test, because the picture is dereferenced next. The checks on the
        // verdict only record a failure, so one run reports every bad level.
        ASSERT_NE(t, nullptr) << "level " << level;
        const maze::Grid g = Read(*t);
        const maze::Verdict v = maze::Judge(g);
        EXPECT_TRUE(v.closed) << "level " << level << ": a roll leaves the maze";
        EXPECT_TRUE(v.covered) << "level " << level << ": a bubble cannot be reached";
        EXPECT_TRUE(v.returnable) << "level " << level << ": a roll strands the ball";
        // The walkthrough is a real sequence of rolls that pops every bubble.
        EXPECT_FALSE(maze::Walkthrough(g).empty()) << "level " << level;
    }
    // Adding a level means raising this number and the bound of each loop that runs to 305.
    EXPECT_EQ(assets_->Load<Texture>("MazeTextures/306"), nullptr) << "the series ends at 305";
}

TEST_F(MazeContent, LevelsStartSmallAndGrowAndTheFirstTeachesTheUpwardSwipe) {
    // Starting from zero lets level 1 pass. After that a level may equal the size of the one
    // before it but never shrink in either direction.
    int lastWidth = 0, lastHeight = 0;
    for (int level = 1; level <= 305; ++level) {
        const auto t = assets_->Load<Texture>("MazeTextures/" + std::to_string(level));
        ASSERT_NE(t, nullptr);
        EXPECT_GE(t->Width(), lastWidth) << "level " << level;
        EXPECT_GE(t->Height(), lastHeight) << "level " << level;
        EXPECT_GT(t->Height(), t->Width()) << "portrait, like the screen";
        lastWidth = t->Width();
        lastHeight = t->Height();
    }
    EXPECT_LE(assets_->Load<Texture>("MazeTextures/1")->Width(), 5);
    // After the loop lastWidth holds the width of level 305.
    EXPECT_GE(lastWidth, 13);
    // The tutorial hand strokes up beside a ball resting at x 0, y -2.
    const maze::Grid first = Read(*assets_->Load<Texture>("MazeTextures/1"));
    const auto start = maze::FirstBubble(first);
    ASSERT_TRUE(start);
    // Shifts a cell index to the centre of its cell, with the maze centred on the origin. In a
    // maze 5 wide, column 2 gives 2 - 2.5 + 0.5 = 0. Only an odd width can give exactly 0.
    EXPECT_FLOAT_EQ(start->x - first.width * 0.5f + 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(start->y - first.height * 0.5f + 0.5f, -2.0f);
    const auto up = maze::RollFrom(first, *start, maze::Roll::Up);
    ASSERT_TRUE(up);
    // Larger y is up, so the roll must climb at least two cells from -2.
    EXPECT_GE(up->y - first.height * 0.5f + 0.5f, 0.0f) << "the upward stroke takes the hand away";
}

TEST_F(MazeContent, OnlyTheColourfulLevelsUseTheColourCode) {
    const auto& colourful = GlobalValues.colorFulTexture;
    // Opaque green, blue, cyan and magenta. Red is left out because it marks walls in every level.
    const glm::vec4 codes[] = {{0, 1, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    for (int level = 1; level <= 305; ++level) {
        const auto t = assets_->Load<Texture>("MazeTextures/" + std::to_string(level));
        ASSERT_NE(t, nullptr);
        int coded = 0;
        // Each matching pixel adds one, since the comparison yields 0 or 1.
        for (int x = 0; x < t->Width(); ++x)
            for (int y = 0; y < t->Height(); ++y)
                coded += std::find(std::begin(codes), std::end(codes), t->GetPixel(x, y)) != std::end(codes);
        // The list holds level numbers counted from 1, the same numbers that name the pictures.
        const bool isColourful = std::find(colourful.begin(), colourful.end(), level) != colourful.end();
        if (isColourful) {
            EXPECT_GT(coded, 0) << "level " << level;
        } else {
            EXPECT_EQ(coded, 0) << "level " << level;
        }
    }
}

TEST_F(MazeContent, TheMaterialsAndTheBallAreThere) {
    // Files are numbered from 0, so a count of 7 means 0 to 6. Extra files beyond a count go
    // unnoticed.
    const struct {
        const char* kind;
        int count;
    } sets[] = {{"Pop", 7}, {"Base", 7}, {"Final", 8}, {"Colorful", 9}};
    for (const auto& set : sets)
        for (int i = 0; i < set.count; ++i)
            EXPECT_NE(assets_->Load<Material>(std::string("MazeMaterials/") + set.kind + "/" + std::to_string(i)),
                      nullptr)
                << set.kind << " " << i;
    const auto ball = assets_->Load<GameObject>("MazeSmashBall/0");
    ASSERT_NE(ball, nullptr);
    const PlayerMovement* mover = ball->GetComponent<PlayerMovement>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->offset, 15.0f);
    // Only bit 8 is set, a value of 256, so adding any other layer to the mask fails here.
    EXPECT_EQ(mover->blockMask, 1u << 8);
    // The particles are looked up by position, so the child named PS must stay first under the
    // ball.
    ASSERT_NE(ball->Child(0), nullptr);
    EXPECT_EQ(ball->Child(0)->Name(), "PS");
    EXPECT_FALSE(ball->Child(0)->FindAllInChildren<ParticleSystem>(true).empty());
}

}  // namespace
}  // namespace tp::testing
