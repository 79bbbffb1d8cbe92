// Every text shown on every game scene fits its box, measured with the game's own fonts and line
// breaking by words as the renderer lays it out: a score, a counter or a caption that outgrows its
// box spills over its panel on a phone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backend/sdl/render/FontLibrary.h"
#include "engine/object/World.h"
#include "engine/ui/UiRect.h"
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

TEST(SceneTextFit, EveryShownTextOfEveryGameSceneFitsItsBox) {
    FontLibrary fonts;
    for (const Screen s : {Screen{"gallery", kGalleryIndex}, Screen{"popping", kPoppingIndex, 0},
                           Screen{"glow", kGlowIndex, 6}, Screen{"word puzzle", kWordPuzzleIndex},
                           Screen{"count puzzle", kCountPuzzleIndex}, Screen{"quick play", kQuickPlayIndex},
                           Screen{"steps", kStepIndex}, Screen{"match", kMatchIndex}, Screen{"maze", kMazeIndex},
                           Screen{"ludo", kLudoIndex}, Screen{"endless", kEndlessIndex}, Screen{"burst", kBurstIndex},
                           Screen{"slime", kSlimeIndex}}) {
        SCOPED_TRACE(s.name);
        GameHarness game;
        if (s.category >= 0) {
            GlobalValues.currentCategory = s.category;
            GlobalValues.currentModel = 0;
        }
        game.LoadScene(s.index);
        game.Run(3.0f);  // titles have come and gone, counters show
        ASSERT_EQ(game.GetEngine().GetScenes().Active().buildIndex, s.index);
        int checked = 0;
        const World& world = game.GetEngine().GetWorld();
        for (const auto* roots : {&world.SceneRoots(), &world.PersistentRoots()})
            for (const auto& root : *roots)
            for (const UiText* text : root->FindAllInChildren<UiText>()) {
                const GameObject& o = text->Owner();
                const UiRect* rect = o.GetComponent<UiRect>();
                if (!rect || text->text.empty() || !o.ActiveInHierarchy()) continue;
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

}  // namespace
}  // namespace tp
