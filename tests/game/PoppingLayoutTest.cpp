// The popping scene as laid out on the screen: the praise picture, the toy and the decoration bar
// each keep their own place, labels fit their buttons, and the toy grows in without ever refusing
// a touch.
#include "tests/game/PoppingFixture.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/economy/Coin.h"

namespace tp {
namespace {

struct Box {
    glm::vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec2 Size() const { return max - min; }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

Box BoxOf(const GameObject& o) {
    const UiRect* rect = o.GetComponent<UiRect>();
    EXPECT_NE(rect, nullptr) << o.Path();
    Box b;
    if (rect)
        for (const glm::vec2& c : rect->ScreenCorners()) b.Add(c);
    return b;
}
bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}
bool Inside(const Box& inner, const Box& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.max.x <= outer.max.x + 0.5f &&
           inner.min.y >= outer.min.y - 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

// The interface's font runs at most this wide per character, as a share of its size: a label
// whose characters need more than its box holds spills over the button.
constexpr float kWidestCharacter = 0.66f;
void ExpectTextFits(const GameObject& label) {
    const UiText* text = label.GetComponent<UiText>();
    ASSERT_NE(text, nullptr) << label.Path();
    const Box box = BoxOf(label);
    // Canvas units to screen pixels, with every scale on the way (a grown tab grows its label)
    const float scale = glm::length(glm::vec2(label.GetComponent<UiRect>()->LocalToScreenMatrix()[1]));
    const float width = static_cast<float>(text->text.size()) * kWidestCharacter * text->fontSize * scale;
    EXPECT_LE(width, box.Size().x) << label.Path() << " \"" << text->text << "\" in " << box;
    EXPECT_LE(text->fontSize * scale, box.Size().y) << label.Path();
}

class PoppingLayout : public PoppingTest {
protected:
    // The toy on the screen, from its meshes' corners projected by the main camera.
    Box ToyOnScreen() {
        Box b;
        const Camera* camera = Camera::Main();
        for (const MeshRenderer* r : Controller()->currentModel->FindAllInChildren<MeshRenderer>()) {
            if (!r->mesh) continue;
            const glm::mat4& m = r->GetTransform().LocalToWorld();
            for (const glm::vec3& p : r->mesh->positions)
                b.Add(glm::vec2(camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(p, 1.0f)))));
        }
        return b;
    }
    // UI boxes and projected points share one convention: y grows the same way for both.
    bool Above(const Box& a, const Box& b) const {
        const float aMid = (a.min.y + a.max.y) / 2, bMid = (b.min.y + b.max.y) / 2;
        return uiYUp ? a.min.y >= b.max.y - 0.5f && aMid > bMid : a.max.y <= b.min.y + 0.5f && aMid < bMid;
    }
    void Settle() { game.Run(1.0f); }
    void LearnAxis() {
        const Box canvasBox = BoxOf(*game.Find("Canvas"));
        const Box back = BoxOf(*game.Find("Canvas/BackBtn"));
        uiYUp = back.min.y > (canvasBox.min.y + canvasBox.max.y) / 2;  // the back button is at the top
    }
    bool uiYUp = false;
};

struct ToyCase {
    int category, model;
    const char* what;
    bool bar;
};
const ToyCase kToys[] = {
    {0, 0, "all modes", true},         {0, 2, "colours only", true},    {0, 6, "colours and stickers", true},
    {5, 1, "no decoration", false},    {7, 0, "simple dimple", false},  {8, 0, "artistic", false},
};

TEST_F(PoppingLayout, PraisePictureToyAndBarEachKeepTheirOwnPlace) {
    for (const ToyCase& t : kToys) {
        SCOPED_TRACE(t.what);
        Open(t.category, t.model);
        Settle();
        LearnAxis();
        const Box screen = BoxOf(*game.Find("Canvas"));
        const Box praise = BoxOf(*game.Find("Canvas/Appreciation"));
        const Box toy = ToyOnScreen();
        EXPECT_TRUE(Inside(praise, screen)) << praise;
        for (const char* button : {"Canvas/BackBtn", "Canvas/Settings/Gear"})
            EXPECT_FALSE(Overlap(praise, BoxOf(*game.Find(button)))) << button << " " << BoxOf(*game.Find(button));
        GameObject* counter = Coin::Instance->Owner().Find("Counter");
        ASSERT_NE(counter, nullptr);
        EXPECT_FALSE(Overlap(praise, BoxOf(*counter))) << "coin counter " << BoxOf(*counter);
        EXPECT_TRUE(Above(praise, toy)) << "praise " << praise << " toy " << toy;
        EXPECT_FALSE(Overlap(praise, toy)) << "praise " << praise << " toy " << toy;

        GameObject* bar = game.Find("Canvas/Shader_Color");
        EXPECT_EQ(bar->ActiveInHierarchy(), t.bar);
        if (t.bar) {
            EXPECT_TRUE(Above(toy, BoxOf(*bar))) << "toy " << toy << " bar " << BoxOf(*bar);
        } else {
            // Without the bar the toy takes the room: its longer side (the one a turn swings
            // across) spans most of the screen's width
            EXPECT_GE(std::max(toy.Size().x, toy.Size().y), 0.85f * screen.Size().x) << toy;
            EXPECT_TRUE(Inside(toy, screen)) << toy;
        }
    }
}

TEST_F(PoppingLayout, TheChosenTabStaysClearOfTheListAndEveryControlSitsInsideTheBar) {
    Open(0, 0);
    const char* const tabs[] = {"ColoursTab", "StickersTab", "ShadersTab"};
    for (int chosen : {1, 2, 0}) {
        SCOPED_TRACE(tabs[chosen]);
        Controller()->Select_Mode(chosen);
        game.Run(0.5f);  // the tabs' growing and shrinking are over
        const Box bar = BoxOf(*game.Find("Canvas/Shader_Color"));
        const Box list = BoxOf(*game.Find("Canvas/Shader_Color/Selected_scroller"));
        std::vector<std::pair<std::string, Box>> controls;
        for (const char* tab : tabs)
            controls.emplace_back(tab, BoxOf(*game.Find(std::string("Canvas/Shader_Color/SelectMode/") + tab)));
        controls.emplace_back("Reset", BoxOf(*game.Find("Canvas/Shader_Color/ResetColorsBtn")));
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(Inside(controls[i].second, bar)) << controls[i].first << " " << controls[i].second;
            EXPECT_FALSE(Overlap(controls[i].second, list)) << controls[i].first << " over the list " << list;
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                    << controls[i].first << " and " << controls[j].first;
        }
        // The chosen tab did grow: the check above saw it at its full size
        const Box grown = controls[static_cast<size_t>(chosen)].second;
        const Box other = controls[static_cast<size_t>((chosen + 1) % 3)].second;
        EXPECT_GT(grown.Size().y, other.Size().y * 1.2f);
        for (const char* tab : tabs) ExpectTextFits(*game.Find(std::string("Canvas/Shader_Color/SelectMode/") + tab + "/Text"));
        ExpectTextFits(*game.Find("Canvas/Shader_Color/ResetColorsBtn/Text"));
    }
}

TEST_F(PoppingLayout, PriceBadgeShowsWholeAndAlikeOnStickersAndShaders) {
    Open(0, 0);
    Controller()->Select_Mode(1);
    game.Run(0.5f);
    GameObject* sticker = game.Find("Canvas/Shader_Color/Selected_scroller/Stickers")->Child(3);
    Controller()->Select_Mode(2);
    game.Run(0.5f);
    GameObject* shader = game.Find("Canvas/Shader_Color/Selected_scroller/Shaders")->Child(3);
    ASSERT_TRUE(GameController::IsPaid(sticker));
    ASSERT_TRUE(GameController::IsPaid(shader));
    glm::vec2 badgeOffset[2], badgeSize[2];
    int k = 0;
    for (GameObject* button : {sticker, shader}) {
        SCOPED_TRACE(button->Path());
        const Box own = BoxOf(*button);
        const Box badge = BoxOf(*button->Child(0));
        const Box picture = BoxOf(*button->Find("Picture"));
        // Drawn before the picture, the badge must lie clear of the picture's disc to show whole.
        const glm::vec2 badgeCentre = (badge.min + badge.max) / 2.0f, pictureCentre = (picture.min + picture.max) / 2.0f;
        EXPECT_GE(glm::length(badgeCentre - pictureCentre), (badge.Size().x + picture.Size().x) / 2.0f)
            << "badge " << badge << " picture " << picture;
        badgeOffset[k] = badgeCentre - (own.min + own.max) / 2.0f;
        badgeSize[k] = badge.Size();
        ExpectTextFits(*button->Child(0)->Find("Price"));
        ++k;
    }
    EXPECT_NEAR(badgeOffset[0].x, badgeOffset[1].x, 0.5f);
    EXPECT_NEAR(badgeOffset[0].y, badgeOffset[1].y, 0.5f);
    EXPECT_NEAR(badgeSize[0].x, badgeSize[1].x, 0.5f);
}

TEST_F(PoppingLayout, EveryShaderButtonShowsAPictureOfItsOwn) {
    Open(0, 0);
    GameObject* list = game.Find("Canvas/Shader_Color/Selected_scroller/Shaders");
    ASSERT_EQ(list->ChildCount(), 20u);
    std::vector<const Texture*> seen;
    for (size_t i = 0; i < list->ChildCount(); ++i) {
        const UiImage* picture = list->Child(i)->Find("Picture")->GetComponent<UiImage>();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->sprite.texture, nullptr) << "shader " << i << ": no preview";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), picture->sprite.texture.get()), 0) << "shader " << i;
        seen.push_back(picture->sprite.texture.get());
    }
}

TEST_F(PoppingLayout, TheToyThumbnailSitsOnItsTileInTheColourList) {
    Open(0, 0);
    GameObject* tile = game.Find("Canvas/Shader_Color/Selected_scroller/Colors")->Child(0);
    const UiImage* toy = tile->Find("Toy")->GetComponent<UiImage>();
    ASSERT_NE(toy->sprite.texture, nullptr);
    EXPECT_EQ(toy->sprite.name, "Images/0/0");
    EXPECT_TRUE(Inside(BoxOf(*tile->Find("Toy")), BoxOf(*tile)));
    // A dark tile: the light toys of the set must not fade into the cream bar
    const glm::vec4 c = tile->GetComponent<UiImage>()->color;
    EXPECT_LT(0.3f * c.r + 0.59f * c.g + 0.11f * c.b, 0.35f);
}

// The toy grows in, yet the scene is poppable from its first frame, and a side finished while it
// still grows swells from the toy's full size and returns to it.
TEST_F(PoppingLayout, TheToyGrowsInAndCanBePoppedAllTheWhile) {
    Open(7, 0);
    GameController& gc = *Controller();
    GameObject& model = *gc.currentModel;
    const float full = gc.Modelscale.x;
    EXPECT_LT(model.GetTransform().LocalScale().x, 0.5f * full);
    EXPECT_TRUE(gc.canPop);
    game.Run(GameController::kGrowInTime + 0.1f);
    EXPECT_FLOAT_EQ(model.GetTransform().LocalScale().x, full);

    Open(7, 0);
    GameController& again = *Controller();
    GameObject& toy = *again.currentModel;
    ASSERT_LT(toy.GetTransform().LocalScale().x, 0.5f * again.Modelscale.x);
    again.FlipModel();
    game.Run(0.5f);
    EXPECT_NEAR(toy.GetTransform().LocalScale().x, 1.2f * again.Modelscale.x, 1e-3f);
    game.Run(0.6f);
    EXPECT_NEAR(toy.GetTransform().LocalScale().x, again.Modelscale.x, 1e-4f);
    EXPECT_TRUE(again.canPop);
}

TEST_F(PoppingLayout, ABubbleTappedWhileTheToyGrowsPopsAndCounts) {
    Open(7, 0);
    GameController& gc = *Controller();
    game.Run(0.2f);  // halfway through growing
    ASSERT_TRUE(Tweens::Current().IsTweening(*gc.currentModel));
    GameObject* bubble = Bubbles().front();
    ASSERT_TRUE(game.TapObject(*bubble));
    game.Run(1.0f);
    EXPECT_EQ(gc.PopBubbles(), 1);
}

}  // namespace
}  // namespace tp
