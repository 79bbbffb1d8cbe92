// Every text of the home menu and of each of its panels fits its box, measured with the game's
// own fonts and line breaking by words, as the renderer lays it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "backend/sdl/render/FontLibrary.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/menus/Home.h"
#include "tests/game/TextFit.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

using testing::Measure;
using testing::Measured;

class HomeTextFitTest : public ::testing::Test {
protected:
    // The harness is a member, so a test starts with a fresh game and the helper below reads
    // whichever scene that game currently has loaded.
    GameHarness game{ThroughHome()};
    FontLibrary fonts;

    // Every shown text: its words fit the width and its lines the height.
    void ExpectTextsFit(const std::string& screen) {
        int checked = 0;
        std::vector<UiText*> texts = game.Find("Canvas")->FindAllInChildren<UiText>();
        for (UiText* t : game.Find("CoinPanel")->FindAllInChildren<UiText>()) texts.push_back(t);
        for (const UiText* text : texts) {
            const GameObject* o = &text->Owner();
            const UiRect* rect = o->GetComponent<UiRect>();
            // Texts without a box, empty texts and those on hidden objects are skipped and not
            // counted, so a closed panel adds nothing to the measured set.
            if (!rect || text->text.empty() || !o->ActiveInHierarchy()) continue;
            const glm::vec2 box = rect->Size();
            // The font library takes whole sizes, so a fractional one is rounded to the nearest:
            // 35.6 is measured at 36.
            TTF_Font* font = fonts.Get(text->font, static_cast<int>(std::lround(text->fontSize)));
            ASSERT_NE(font, nullptr) << text->font;
            const Measured m = Measure(font, text->text, box.x, text->wrap);
            // One unit of slack in width and two in height absorb rounding: a box of 200 by 60
            // accepts text up to 201 by 62.
            EXPECT_LE(m.widest, box.x + 1.0f) << screen << ": \"" << text->text << "\" is wider than its box";
            EXPECT_LE(m.height, box.y + 2.0f) << screen << ": \"" << text->text << "\" has more lines than its box holds";
            ++checked;
        }
        // At least four texts must have been measured, otherwise a screen that failed to open
        // would pass with nothing checked.
        EXPECT_GT(checked, 3) << screen << " shows texts";
    }
};

TEST_F(HomeTextFitTest, EveryTextOfTheMenuAndItsPanelsFitsItsBox) {
    game.LoadScene("Home");
    game.Run(1.0f);
    ExpectTextsFit("the menu");
    struct Case {
        const char* name;
        void (Home::*open)();
        void (Home::*close)();
    };
    // Settings has no opening method without arguments, so its null entry sends the loop to the
    // home button's handler instead.
    for (const Case c : {Case{"missions", &Home::OpenMissionPanel, &Home::closeMissionPanel},
                         Case{"daily reward", &Home::ShowRewardPanel, &Home::closeRewardPanel},
                         Case{"spin wheel", &Home::ShowSpinnerPanel, &Home::closeSpinWheelPanel},
                         Case{"settings", nullptr, &Home::closeSettingPanel}}) {
        Home& home = *Home::instance;
        if (c.open) (home.*c.open)();
        else home.setting(*home.homeBtn);
        // The second after opening lets the panel come up before it is measured, and the one after
        // closing lets it go before the next case opens.
        game.Run(1.0f);
        ExpectTextsFit(c.name);
        (home.*c.close)();
        game.Run(1.0f);
    }
}

}  // namespace
}  // namespace tp
