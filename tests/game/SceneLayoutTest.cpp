// Every game scene as laid out on a phone: each shown text fits its box, measured with the game's
// own fonts and line breaking by words as the renderer lays it out, and each shown button lies
// wholly on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backend/sdl/render/FontLibrary.h"
#include "engine/object/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "engine/ui/UiText.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "tests/game/TextFit.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

struct Screen {
    const char* name;
    int index;
    int category = -1;  // the toy scenes open the first toy of this category
};

const Screen kScreens[] = {Screen{"gallery", kGalleryIndex}, Screen{"popping", kPoppingIndex, 0},
                           Screen{"glow", kGlowIndex, 6}, Screen{"word puzzle", kWordPuzzleIndex},
                           Screen{"count puzzle", kCountPuzzleIndex}, Screen{"quick play", kQuickPlayIndex},
                           Screen{"steps", kStepIndex}, Screen{"match", kMatchIndex}, Screen{"maze", kMazeIndex},
                           Screen{"ludo", kLudoIndex}, Screen{"endless", kEndlessIndex}, Screen{"burst", kBurstIndex},
                           Screen{"slime", kSlimeIndex}};

// The scene as a player first sees it, once titles have come and gone, counters show and the
// maze's skip control has slid in.
void Open(GameHarness& game, const Screen& s) {
    if (s.category >= 0) {
        GlobalValues.currentCategory = s.category;
        GlobalValues.currentModel = 0;
    }
    game.LoadScene(s.index);
    game.Run(4.0f);
    ASSERT_EQ(game.GetEngine().GetScenes().Active().buildIndex, s.index);
}

template <class T>
std::vector<T*> Shown(GameHarness& game) {
    std::vector<T*> out;
    const World& world = game.GetEngine().GetWorld();
    for (const auto* roots : {&world.SceneRoots(), &world.PersistentRoots()})
        for (const auto& root : *roots)
            for (T* c : root->template FindAllInChildren<T>())
                if (c->Owner().ActiveInHierarchy() && c->Owner().template GetComponent<UiRect>()) out.push_back(c);
    return out;
}

TEST(SceneLayout, EveryShownTextOfEveryGameSceneFitsItsBox) {
    FontLibrary fonts;
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        GameHarness game;
        Open(game, s);
        int checked = 0;
        for (const UiText* text : Shown<UiText>(game)) {
                const GameObject& o = text->Owner();
                const UiRect* rect = o.GetComponent<UiRect>();
                if (text->text.empty()) continue;
                const glm::vec2 box = rect->Size();
                TTF_Font* font = fonts.Get(text->font, static_cast<int>(std::lround(text->fontSize)));
                ASSERT_NE(font, nullptr) << text->font;
                const testing::Measured m = testing::Measure(font, text->text, box.x, text->wrap);
                EXPECT_LE(m.widest, box.x + 1.0f) << "\"" << text->text << "\" (" << o.Name() << ") is wider than its box";
                EXPECT_LE(m.height, box.y + 2.0f) << "\"" << text->text << "\" (" << o.Name() << ") has more lines than its box holds";
                ++checked;
            }
        EXPECT_GT(checked, 0) << "shows texts";
    }
}

TEST(SceneLayout, EveryShownButtonOfEveryGameSceneLiesOnScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        GameHarness game;
        Open(game, s);
        const glm::vec2 screen = game.GetEngine().ScreenSize();
        int checked = 0;
        for (const UiButton* button : Shown<UiButton>(game)) {
            const GameObject& o = button->Owner();
            if (o.FindInParents<UiScroll>()) continue;  // a list scrolls its entries into view
            for (const glm::vec2 c : o.GetComponent<UiRect>()->ScreenCorners())
                EXPECT_TRUE(c.x >= -1.0f && c.y >= -1.0f && c.x <= screen.x + 1.0f && c.y <= screen.y + 1.0f)
                    << o.Path() << " reaches past the screen's edge at " << c.x << ", " << c.y;
            ++checked;
        }
        EXPECT_GT(checked, 0) << "shows buttons";
    }
}

}  // namespace
}  // namespace tp
