// The decoration bar of the popping scene: what each mode offers, colours, stickers and shaders
// with their price, and the colour picker.
#include "tests/game/PoppingFixture.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/store/SavedSettings.h"
#include "game/core/ColorList.h"
#include "game/core/GlobalValues.h"
#include "game/economy/Coin.h"
#include "game/popping/ChangeColor.h"
#include "game/popping/ColorPicker.h"

namespace tp {
namespace {

// Drives the decoration bar through real taps and then reads the result from the toy's materials,
// the controller's state and the coin balance. The helpers look objects up again on each call, so
// they follow the toy that is open now. Groups are the direct children of the current model and
// bubbles are the children of a group; the tests lean on that order when they match a group to its
// colour and its button.
class DecorationTest : public PoppingTest {
protected:
    // Returns the shared pointer itself, so tests can compare identity: the same pointer before
    // and after a tap means the material was not replaced.
    std::shared_ptr<Material> BubbleMaterial(size_t group, size_t bubble = 0) {
        GameObject* b = Controller()->currentModel->Child(group)->Child(bubble);
        return b->GetComponent<MeshRenderer>()->GetMaterial(0);
    }
    // A missing object counts as not shown, so a false result does not prove that the path exists.
    bool Shown(const char* path) {
        GameObject* o = game.Find(path);
        return o && o->ActiveInHierarchy();
    }
    GameObject* Sticker(size_t i) { return game.Find("Canvas/Shader_Color/Selected_scroller/Stickers")->Child(i); }
    GameObject* Shader(size_t i) { return game.Find("Canvas/Shader_Color/Selected_scroller/Shaders")->Child(i); }
    // Child 0 of the list is not a group's button, hence the shift by one: group 0 uses child 1.
    GameObject* ColourButton(size_t group) {
        return game.Find("Canvas/Shader_Color/Selected_scroller/Colors")->Child(group + 1);
    }
    // The extra frame lets the tap's effects run before the test reads them. A failed assertion
    // here ends only the helper, not the test.
    void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(game.TapObject(*o)) << o->Path();
        game.Frame();
    }
    void Tab(const char* name) { Tap(game.Find((std::string("Canvas/Shader_Color/SelectMode/") + name).c_str())); }
    // The toy's own default colours. Edits made with the picker do not show up here, which lets
    // tests compare an edited material with its default.
    const ColorList& Colours() { return *Controller()->currentModel->GetComponent<ColorList>(); }
    ChangeColor& Changer() { return *Controller()->Owner().GetComponent<ChangeColor>(); }
};

TEST_F(DecorationTest, EachModeOffersItsControls) {
    struct Case {
        int category, model;
        GameMode mode;
        bool bar, tabs, shaderTab;
        size_t stickers;
        bool colourButtons;
    };
    // Each row holds category and model, the expected mode, whether the bar, the tabs and the
    // shader tab show, the number of stickers, and whether colour buttons exist. The toys open one
    // after another in the same game, so leftovers from the previous toy's lists would break the
    // counts.
    const Case cases[] = {
        {0, 0, GameMode::All, true, true, true, 32, true},
        {0, 2, GameMode::ColorOnly, true, false, false, 0, true},
        {5, 1, GameMode::Nothing, false, false, false, 0, false},
        {0, 6, GameMode::ColorsAndStickers, true, true, false, 32, true},
        {7, 0, GameMode::SimpleDimple, false, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.model));
        Open(c.category, c.model);
        ASSERT_EQ(Colours().gameMode, c.mode);
        EXPECT_EQ(Shown("Canvas/Shader_Color"), c.bar);
        EXPECT_EQ(Shown("Canvas/Shader_Color/SelectMode"), c.tabs);
        EXPECT_EQ(Shown("Canvas/Shader_Color/SelectMode/ShadersTab"), c.shaderTab);
        EXPECT_EQ(game.Find("Canvas/Shader_Color/Selected_scroller/Stickers")->ChildCount(), c.stickers);
        const size_t groups = Controller()->currentModel->ChildCount();
        // One child stays in the list even when a mode has no colour buttons, so the empty case
        // expects 1 and not 0.
        EXPECT_EQ(game.Find("Canvas/Shader_Color/Selected_scroller/Colors")->ChildCount(), c.colourButtons ? groups + 1 : 1);
    }
}

TEST_F(DecorationTest, ColoursComeFromTheColourListAndAGroupSharesOneMaterial) {
    Open(0, 0);
    const ColorList& list = Colours();
    for (size_t g = 0; g < Controller()->currentModel->ChildCount(); ++g) {
        EXPECT_EQ(BubbleMaterial(g)->Color(), list.colors[g]);
        // Compares pointers of the first and last bubble, not colours. With one shared material, a
        // single colour change repaints the whole group, and slot g of the toy's own mesh follows
        // because it holds the same object.
        EXPECT_EQ(BubbleMaterial(g).get(), BubbleMaterial(g, Controller()->currentModel->Child(g)->ChildCount() - 1).get());
        EXPECT_EQ(Controller()->currentModel->GetComponent<MeshRenderer>()->GetMaterial(g).get(), BubbleMaterial(g).get());
        EXPECT_EQ(ColourButton(g)->GetComponent<UiImage>()->color, list.colors[g]);
    }
}

TEST_F(DecorationTest, TheToySitsAboveTheBar) {
    for (const auto& [category, model] : {std::pair{0, 0}, std::pair{0, 2}, std::pair{1, 3}, std::pair{4, 7}}) {
        Open(category, model);
        for (GameObject* b : Bubbles()) {
            const auto at = game.ScreenPosition(*b);
            ASSERT_TRUE(at) << b->Path();
            // Screen y grows upwards, so the bar covers the low values. A bubble's position has to
            // fall between 560 and 1720, which is 1920 less the 200 kept for the top buttons.
            EXPECT_GT(at->y, 560.0f) << b->Path() << " lies under the decoration bar";
            EXPECT_LT(at->y, 1920.0f - 200.0f) << b->Path() << " lies under the top buttons";
        }
    }
}

TEST_F(DecorationTest, SimpleDimpleCategoriesPopSoftly) {
    Open(8, 0);
    EXPECT_TRUE(Colours().isSimpleDimpleSound);
    EXPECT_FALSE(Shown("Canvas/Shader_Color"));
}

TEST_F(DecorationTest, StickersAndTheirPrice) {
    Open(0, 0);
    std::vector<int> paid;
    for (int k = 0; k < 32; ++k)
        if (GameController::IsPaid(Sticker(static_cast<size_t>(k)))) paid.push_back(k);
    // Every third sticker costs coins, except sticker 0, which is free because the tab applies it
    // at once. That makes 10 paid ones out of 32.
    EXPECT_EQ(paid, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));

    Tab("StickersTab");  // sticker 0 at once, free
    EXPECT_EQ(Coin::Balance(), 200);
    EXPECT_TRUE(Controller()->isStickers);
    EXPECT_TRUE(Shown("Canvas/Shader_Color/Selected_scroller/Stickers"));
    EXPECT_FALSE(Shown("Canvas/Shader_Color/Selected_scroller/Colors"));
    EXPECT_EQ(BubbleMaterial(0)->MainTexture(), Assets::Get().Load<Texture>("Stickers/0"));

    // Holding the old pointer keeps that material alive, so a newly made one cannot reuse its
    // address and pass for the same.
    const auto before = BubbleMaterial(0);
    Tap(Sticker(0));  // the chosen one: neither charged nor applied again
    EXPECT_EQ(BubbleMaterial(0), before);
    EXPECT_EQ(Coin::Balance(), 200);

    // A paid sticker costs 5. Tapping it again while it is chosen costs nothing.
    Tap(Sticker(3));
    EXPECT_EQ(Coin::Balance(), 195);
    EXPECT_EQ(BubbleMaterial(0)->MainTexture(), Assets::Get().Load<Texture>("Stickers/3"));
    Tap(Sticker(3));
    EXPECT_EQ(Coin::Balance(), 195);
    // Sticker 4 is free and only takes the choice away from sticker 3, so the next tap on 3 is a
    // new application: 195 becomes 190.
    Tap(Sticker(4));
    Tap(Sticker(3));
    EXPECT_EQ(Coin::Balance(), 190) << "a paid sticker costs every time it is applied";
    game.Run(0.3f);
    // The chosen item shrinks to 0.85 and the one left behind returns to full size. The run before
    // gives both scale changes time to finish.
    EXPECT_NEAR(Sticker(3)->GetTransform().LocalScale().x, 0.85f, 1e-3f);
    EXPECT_NEAR(Sticker(4)->GetTransform().LocalScale().x, 1.0f, 1e-3f);

    // Back to colours, then stickers again: the chosen paid sticker comes back, and costs again.
    Tab("ColoursTab");
    EXPECT_FALSE(Controller()->isStickers);
    EXPECT_EQ(BubbleMaterial(0)->Color(), Colours().colors[0]);
    EXPECT_EQ(BubbleMaterial(0)->MainTexture(), nullptr);
    Tab("StickersTab");
    EXPECT_EQ(Coin::Balance(), 185);
    EXPECT_EQ(BubbleMaterial(0)->MainTexture(), Assets::Get().Load<Texture>("Stickers/3"));
}

// A stickered bubble is still the silicone bubble it was: lit, in its group's colour (the one the
// player chose), with the picture lying on it.
TEST_F(DecorationTest, AStickeredBubbleKeepsItsShineAndColourUnderThePicture) {
    Open(0, 0);
    // The colour of group 1 is edited before any sticker goes on, so the loop below can tell the
    // player's colour from the list's default.
    Tap(ColourButton(1));
    Tap(game.Find("Canvas/ColorPicker/Content/Square"));
    Tap(game.Find("Canvas/ColorPicker/Content/DoneBtn"));
    const glm::vec4 edited = BubbleMaterial(1)->Color();
    // Read before the sticker tab, because stickering swaps the shader. The last line uses it to
    // show that the plain bubble wore the controller's base shader.
    const std::string lit = BubbleMaterial(0)->shader;
    Tab("StickersTab");
    for (size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        const auto m = BubbleMaterial(g);
        EXPECT_EQ(m->shader, "Sticker") << "a sticker drawn with the plain shader turns its clear parts black";
        EXPECT_EQ(m->MainTexture(), Assets::Get().Load<Texture>("Stickers/0"));
        EXPECT_EQ(m->Color(), g == 1 ? edited : Colours().colors[g]);
        EXPECT_EQ(m->GetFloat("_Gloss", -1.0f), Controller()->material->GetFloat("_Gloss", -1.0f));
    }
    EXPECT_EQ(lit, Controller()->material->shader);
}

TEST_F(DecorationTest, TheLowerStickersScrollIntoReach) {
    Open(0, 0);
    Tab("StickersTab");
    game.Run(0.3f);
    const auto start = game.ScreenPosition(*Sticker(31));
    // A position may be absent altogether for an item that is out of view, so both outcomes count
    // as below the list.
    EXPECT_TRUE(!start || start->y < 24.0f) << "the last row starts below the list";
    const glm::vec2 from = *game.ScreenPosition(*Sticker(1));
    game.Press(from);
    // Drags upwards in twenty steps of 40, 800 in all. Small steps make it a drag with a path, not
    // a jump, and the second of running afterwards lets the list settle.
    for (int i = 1; i <= 20; ++i) game.MoveTo(from + glm::vec2(0, 40.0f * static_cast<float>(i)));
    game.Release();
    game.Run(1.0f);
    const auto last = game.ScreenPosition(*Sticker(31));
    ASSERT_TRUE(last.has_value());
    // The last sticker now has to lie inside the visible band of the list, between 24 and 374.
    EXPECT_GT(last->y, 24.0f);
    EXPECT_LT(last->y, 374.0f);
    const int coins = Coin::Balance();
    Tap(Sticker(30));  // paid, and now reachable
    EXPECT_EQ(Coin::Balance(), coins - 5);
    EXPECT_EQ(Controller()->SelectedSticker, 30);
}

TEST_F(DecorationTest, WithFourCoinsAPaidStickerOpensTheShopAndLeavesTheToyAsItWas) {
    // The balance is written before the scene opens. Four coins are one short of the price of 5.
    game.Store().SetInt("coinsValue", 4);
    Open(0, 0);
    Tab("StickersTab");
    EXPECT_EQ(Controller()->CurrentSelectedIndex, 1) << "the tab switch completes";
    // Sticker 0 is already on through the tab. After the refusal both the material pointer and the
    // selected index must still belong to it, so nothing may be applied before the price is met.
    const auto before = BubbleMaterial(0);
    Tap(Sticker(6));
    game.Run(0.4f);
    EXPECT_TRUE(Coin::Instance->ShopPanelShown());
    EXPECT_EQ(Coin::Balance(), 4);
    EXPECT_EQ(BubbleMaterial(0), before);
    EXPECT_EQ(Controller()->SelectedSticker, 0);
}

TEST_F(DecorationTest, ShadersDressTheWholeToyAndPaidOnesCost) {
    Open(0, 0);
    Tab("ShadersTab");
    const auto shade = Assets::Get().Load<Material>("ProjectionShaders/0");
    ASSERT_NE(shade, nullptr);
    EXPECT_TRUE(Controller()->isShader);
    // One copy of the shader dresses bubbles, rings and the toy's own mesh.
    const auto worn = BubbleMaterial(0);
    // A private copy is needed because the asset cache hands the same material to every toy. The
    // following checks compare contents, since the pointers differ on purpose.
    EXPECT_NE(worn, shade) << "the toy wears the cached shader itself";
    EXPECT_EQ(worn->shader, shade->shader);
    EXPECT_EQ(worn->colors, shade->colors);
    EXPECT_EQ(BubbleMaterial(3), worn);
    EXPECT_EQ(Controller()->currentModel->GetComponent<MeshRenderer>()->GetMaterial(0), worn);
    // The ring is a child of the bubble, one level below what BubbleMaterial reaches.
    GameObject* ring = Controller()->currentModel->Child(0)->Child(0)->Child(0);
    EXPECT_EQ(ring->GetComponent<MeshRenderer>()->GetMaterial(0), worn);
    EXPECT_EQ(Coin::Balance(), 200);
    Tap(Shader(3));
    EXPECT_EQ(Coin::Balance(), 195);
    EXPECT_EQ(BubbleMaterial(0)->shader, Assets::Get().Load<Material>("ProjectionShaders/3")->shader);
    // Shader 4 is free, so the balance stays where shader 3 left it.
    Tap(Shader(4));
    EXPECT_EQ(Coin::Balance(), 195);
}

// A toy's look is its own: a decoration never writes into a material the asset cache hands to
// every toy, whatever the player taps while a shader is on.
TEST_F(DecorationTest, ResetUnderAShaderLeavesTheCachedShaderAsItWas) {
    const auto cached = Assets::Get().Load<Material>("ProjectionShaders/0");
    ASSERT_NE(cached, nullptr);
    // A copy by value. Keeping only the pointer would compare the cached material with itself and
    // never notice a write.
    const Material asLoaded = *cached;
    Open(0, 0);
    Tab("ShadersTab");
    // Reset writes default colours into group materials. With a shader on, all groups wear the one
    // copy, so that write has to be held back from it as well as from the cached original.
    Tap(game.Find("Canvas/Shader_Color/ResetColorsBtn"));
    EXPECT_EQ(cached->colors, asLoaded.colors) << "the shared shader was rewritten";
    EXPECT_EQ(cached->floats, asLoaded.floats);
    EXPECT_EQ(BubbleMaterial(0)->colors, asLoaded.colors) << "this toy's stripes changed under the reset";

    Open(0, 1);  // the next toy wears the shader as it was made
    Tab("ShadersTab");
    EXPECT_EQ(BubbleMaterial(0)->colors, asLoaded.colors);
}

// Adds the state that follows a refused purchase: sticker 3 is still the remembered choice, but
// the 4 coins left cannot pay for it again. In that state a tap has to act on the tapped item and
// not retry the remembered one.
class RefusalTest : public DecorationTest {
protected:
    // With 9 coins: paid sticker 3 is applied (4 left), then Colours and Stickers again re-apply
    // sticker 3, which is refused; the shop is closed and the sticker mode stays off.
    void ReachARefusal() {
        game.Store().SetInt("coinsValue", 9);
        Open(0, 0);
        Tab("StickersTab");
        Tap(Sticker(3));
        // 9 - 5 = 4. The assertions in this helper stop only the helper, so a broken setup shows
        // up as its own failure before those of the test.
        ASSERT_EQ(Coin::Balance(), 4);
        Tab("ColoursTab");
        Tab("StickersTab");
        game.Run(0.4f);
        ASSERT_TRUE(Coin::Instance->ShopPanelShown());
        ASSERT_FALSE(Controller()->isStickers);
        Coin::Instance->HideShopPanel();
        game.Run(0.6f);
        ASSERT_FALSE(Coin::Instance->ShopPanelShown());
    }
};

TEST_F(RefusalTest, ATapChoosesTheTappedItem) {
    ReachARefusal();
    Tap(Sticker(1));  // free
    game.Run(0.4f);
    EXPECT_FALSE(Coin::Instance->ShopPanelShown()) << "the tap re-tried the refused sticker";
    EXPECT_TRUE(Controller()->isStickers);
    // The free sticker both replaces the remembered choice and turns the sticker mode on, which
    // the refusal had left off.
    EXPECT_EQ(Controller()->SelectedSticker, 1);
    EXPECT_EQ(BubbleMaterial(0)->MainTexture(), Assets::Get().Load<Texture>("Stickers/1"));
    EXPECT_EQ(Coin::Balance(), 4);
    Tap(Sticker(6));  // paid: this one is refused, not sticker 3 again
    game.Run(0.4f);
    EXPECT_TRUE(Coin::Instance->ShopPanelShown());
    EXPECT_EQ(Controller()->SelectedSticker, 1);
}

TEST_F(RefusalTest, ComingBackToColoursKeepsThePlayersColours) {
    // The steps to the refusal are repeated here instead of calling the helper, because the colour
    // has to be edited before the first sticker goes on.
    game.Store().SetInt("coinsValue", 9);
    Open(0, 0);
    Tap(ColourButton(1));
    Tap(game.Find("Canvas/ColorPicker/Content/Square"));
    Tap(game.Find("Canvas/ColorPicker/Content/DoneBtn"));
    const glm::vec4 edited = BubbleMaterial(1)->Color();
    // Guards the test: if the pick happened to match the default, the final comparison would prove
    // nothing.
    ASSERT_NE(edited, Colours().colors[1]);
    Tab("StickersTab");
    Tap(Sticker(3));
    Tab("ColoursTab");
    Tab("StickersTab");  // refused
    game.Run(0.4f);
    ASSERT_TRUE(Coin::Instance->ShopPanelShown());
    Coin::Instance->HideShopPanel();
    game.Run(0.6f);
    Tab("ColoursTab");
    // The mode was never switched to stickers after the refusal, so this tap returns to colours
    // from a half-way state. The edited group keeps its edit on both toy and button, and the
    // untouched group 0 keeps its default.
    EXPECT_EQ(BubbleMaterial(1)->Color(), edited) << "the toy went back to its default colours";
    EXPECT_EQ(ColourButton(1)->GetComponent<UiImage>()->color, edited);
    EXPECT_EQ(BubbleMaterial(0)->Color(), Colours().colors[0]);
}

TEST_F(DecorationTest, ThePickerChangesTheGroupLiveAndEditedColoursSurviveOtherModes) {
    Open(0, 0);
    Tap(ColourButton(2));
    EXPECT_TRUE(Shown("Canvas/ColorPicker"));
    // The toy itself is hidden while the picker is open, yet its materials can still be read and
    // change with each tap.
    EXPECT_FALSE(Controller()->currentModel->ActiveSelf());
    Tap(game.Find("Canvas/ColorPicker/Content/Hue"));     // hue 0.5 at the strip's middle
    Tap(game.Find("Canvas/ColorPicker/Content/Square"));  // saturation and value 0.5
    // Value 0.5 gives the largest channel, and saturation 0.5 puts the smallest at 0.5 * (1 - 0.5)
    // = 0.25. Hue 0.5 is cyan, so red is the small one. The tolerance of 0.02 allows for taps
    // landing on whole positions.
    const glm::vec4 picked{0.25f, 0.5f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(BubbleMaterial(2)->Color()[i], picked[i], 0.02f);
    EXPECT_NEAR(ColourButton(2)->GetComponent<UiImage>()->color.g, 0.5f, 0.02f);
    const glm::vec4 c = BubbleMaterial(2)->Color();
    // Eight hex digits and the closing zero. Channels are rounded, not cut: 0.25 * 255 = 63.75
    // becomes 64, written 40, so an exact pick would read 408080FF.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", unsigned(std::lround(c.r * 255)) & 255u,
                  unsigned(std::lround(c.g * 255)) & 255u, unsigned(std::lround(c.b * 255)) & 255u, 255u);
    Tap(game.Find("Canvas/ColorPicker/Content/DoneBtn"));
    EXPECT_FALSE(Shown("Canvas/ColorPicker"));
    EXPECT_TRUE(Controller()->currentModel->ActiveSelf());
    EXPECT_TRUE(game.Log().Contains(std::string("You chose the color ") + hex)) << hex;

    // A trip through the sticker mode rebuilds the materials. The edit to group 2 has to survive
    // it, and group 1 must not pick it up.
    Tab("StickersTab");
    Tab("ColoursTab");
    EXPECT_FALSE(Controller()->isStickers);
    EXPECT_NEAR(BubbleMaterial(2)->Color().r, 0.25f, 0.02f);
    EXPECT_EQ(BubbleMaterial(1)->Color(), Colours().colors[1]);
}

TEST_F(DecorationTest, CancelRestoresTheColourBeforeAndResetTheToysOwn) {
    Open(0, 0);
    // Copied, so it stays the toy's default whatever the edits below do.
    const glm::vec4 original = Colours().colors[0];
    Tap(ColourButton(0));
    Tap(game.Find("Canvas/ColorPicker/Content/Square"));
    const glm::vec4 edited = BubbleMaterial(0)->Color();
    ASSERT_NE(edited, original);
    Tap(game.Find("Canvas/ColorPicker/Content/DoneBtn"));

    Tap(ColourButton(0));  // edit again, then cancel: back to the edited colour
    Tap(game.Find("Canvas/ColorPicker/Content/Hue"));
    ASSERT_NE(BubbleMaterial(0)->Color(), edited);
    // Cancel goes back to the colour at the moment the picker opened, which is the first edit, not
    // the toy's default.
    Tap(game.Find("Canvas/ColorPicker/Content/CancelBtn"));
    EXPECT_EQ(BubbleMaterial(0)->Color(), edited);
    EXPECT_EQ(ColourButton(0)->GetComponent<UiImage>()->color, edited);
    EXPECT_FALSE(Shown("Canvas/ColorPicker"));

    Tap(ColourButton(0));  // reset this colour: the toy's own
    Tap(game.Find("Canvas/ColorPicker/Content/ResetBtn"));
    EXPECT_EQ(BubbleMaterial(0)->Color(), original);
    EXPECT_EQ(ColourButton(0)->GetComponent<UiImage>()->color, original);

    Tap(ColourButton(1));  // reset all from the bar
    Tap(game.Find("Canvas/ColorPicker/Content/Square"));
    Tap(game.Find("Canvas/ColorPicker/Content/DoneBtn"));
    // The bar's reset covers the groups without opening the picker, and repaints the button
    // together with the toy.
    Tap(game.Find("Canvas/Shader_Color/ResetColorsBtn"));
    EXPECT_EQ(BubbleMaterial(1)->Color(), Colours().colors[1]);
    EXPECT_EQ(ColourButton(1)->GetComponent<UiImage>()->color, Colours().colors[1]);
}

TEST_F(DecorationTest, EscapeWithThePickerOpenClosesOnlyThePicker) {
    Open(0, 0);
    Tap(ColourButton(0));
    ASSERT_TRUE(Shown("Canvas/ColorPicker"));
    // The first Escape is used up by the picker; the toy comes back and the scene stays.
    game.PressKey(Key::Escape);
    EXPECT_FALSE(Shown("Canvas/ColorPicker"));
    EXPECT_TRUE(Controller()->currentModel->ActiveSelf());
    EXPECT_NE(Controller(), nullptr);
    // Counted only after the picker has closed, so the click expected below belongs to the second
    // Escape alone.
    const int clicks = game.PlayedCount("Sounds/clickSoundAudioClip");
    game.PressKey(Key::Escape);
    game.Frame();
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), clicks + 1);
    // Leaving ends in one of two ways: the scene is gone and the controller with it, or the
    // harness has no Gallery to load and the log says so.
    EXPECT_TRUE(Controller() == nullptr || game.Log().Contains("cannot load scene \"Gallery\""));
}

TEST(ColorPickerMath, HsvRoundTrips) {
    // White, black and the greys have no hue, and black has no saturation either, so these are the
    // cases where a division by zero could creep in. The other entries cover the pure channels and
    // two mixed colours.
    const glm::vec3 cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {0, 0, 0}, {0.25f, 0.5f, 0.5f}, {0.9f, 0.2f, 0.6f}};
    for (const glm::vec3& rgb : cases) {
        const glm::vec3 back = ColorPicker::HsvToRgb(ColorPicker::RgbToHsv(rgb));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], rgb[i], 1e-5f);
    }
    // Hue runs from 0 to 1 instead of in degrees, so cyan at 180 degrees is 0.5.
    EXPECT_NEAR(ColorPicker::RgbToHsv({0, 1, 1}).x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace tp
