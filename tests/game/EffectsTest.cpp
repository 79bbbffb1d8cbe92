// The small feedback behaviours: praise picture, toast, spinning ornaments, gallery hint, tumble.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GlobalValues.h"
#include "game/core/Panels.h"
#include "game/core/UiKit.h"
#include "game/popping/Appreciation.h"
#include "game/popping/Decorations.h"
#include "game/popping/Toast.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Runs each small effect for a set stretch of game time and checks its state just before and just
// after the moment it should change. Some tests open a real toy and use the effect as the scene
// builds it; others build a bare object or canvas and attach only the behaviour under test.
class Effects : public ::testing::Test {
protected:
    GameHarness game;
    // Must stay below the harness: members are initialised in the order they are declared, and
    // this reference is taken from it.
    World& world = game.GetEngine().GetWorld();
};

TEST_F(Effects, EveryPraisePictureOfTheContentIsTakenAndNoneIsAskedForPastTheLast) {
    game.OpenToy(0, 0);
    const Appreciation* praise = Appreciation::instance.Get();
    ASSERT_NE(praise, nullptr);
    EXPECT_EQ(praise->sprites.size(), Assets::Get().List("Appreciation").size());
    // A load that fails leaves the asset's path in the log. An empty result shows that the count
    // above was not reached by asking for one picture too many.
    EXPECT_FALSE(game.Log().Contains("Appreciation/")) << game.Log().Text();
}

// Snow falls behind the toy for as long as the player stays: flakes are in view, in front of the
// wall, and reach the lower half of the screen.
TEST_F(Effects, SnowFallsInViewBehindTheToyWhileThePlayerStays) {
    game.OpenToy(0, 0);
    GameObject* snowObject = game.Find("Backdrop/Snow");
    ASSERT_NE(snowObject, nullptr);
    const ParticleSystem& snow = *snowObject->GetComponent<ParticleSystem>();
    const Camera& camera = *Camera::Main();
    const float wallZ = game.Find("Backdrop")->GetTransform().Position().z;
    const glm::vec2 screen = game.GetEngine().ScreenSize();
    float seconds = 0.0f;
    for (const float at : {5.0f, 15.0f, 25.0f}) {
        SCOPED_TRACE(at);
        // The marks are moments since the start, while Run takes a duration, so the three runs
        // last 5, 10 and 10 seconds.
        game.Run(at - seconds);
        seconds = at;
        int inView = 0, lowerHalf = 0;
        for (const Particle& p : snow.Particles()) {
            const glm::vec3 s = camera.WorldToScreenPoint(p.position);
            // Leaves out flakes behind the camera, at or beyond the wall, and outside the screen.
            // Depth grows away from the viewer, so a larger z than the wall's is hidden by it.
            if (s.z <= 0.0f || p.position.z >= wallZ || s.x < 0 || s.y < 0 || s.x > screen.x || s.y > screen.y) continue;
            ++inView;
            // Adds 1 when the comparison holds. Screen y grows upwards, so the lower half has the
            // smaller values.
            lowerHalf += s.y < screen.y / 2;
        }
        EXPECT_GE(inView, 40) << snow.ParticleCount() << " flakes in all";
        EXPECT_GE(lowerHalf, 10);
    }
}

TEST_F(Effects, PraiseSpringsInThenShrinksAwayAfterAMoment) {
    game.OpenToy(0, 0);
    Appreciation* praise = Appreciation::instance.Get();
    ASSERT_NE(praise, nullptr);
    ASSERT_GE(praise->sprites.size(), 3u) << "the praise pictures are in the assets";
    GameObject& image = *praise->image;
    praise->Appreciate();
    EXPECT_TRUE(image.ActiveSelf());
    EXPECT_EQ(image.GetTransform().LocalScale().x, 0.0f);
    // The praise picks its picture by a random index, so the test follows the index instead of
    // expecting a fixed picture.
    EXPECT_EQ(image.GetComponent<UiImage>()->sprite.texture, praise->sprites[static_cast<size_t>(praise->random)].texture);
    // Just past the end of the spring, but still inside the hold. The next 0.4 s then covers hold
    // and shrink, 0.35 s together.
    game.Run(0.52f);
    EXPECT_NEAR(image.GetTransform().LocalScale().x, 1.0f, 0.02f);
    EXPECT_TRUE(image.ActiveSelf());
    game.Run(0.4f);  // 0.15 s hold, 0.2 s shrink
    EXPECT_FALSE(image.ActiveSelf());
}

TEST_F(Effects, ToastShowsItsMessageForItsTime) {
    GameObject& canvas = ui::Canvas("ToastCanvas");
    GameObject& node = ui::Node(canvas, "Toast", {0.5f, 0.5f}, {0, 0}, {600, 120});
    UiGroup& group = node.AddComponent<UiGroup>();
    ui::Text(ui::Stretched(node, "Text"), "", 40);
    node.AddComponent<Toast>();
    // No frame has run yet, so the toast hides its group as soon as it is added, and an idle toast
    // never flashes up.
    EXPECT_EQ(group.alpha, 0.0f);
    Toast::current->Show("Ads not available", 1.5f);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(node.Find("Text")->GetComponent<UiText>()->text, "Ads not available");
    // Still full at 1.4 s and gone at 1.6 s, either side of the 1.5 s asked for.
    game.Run(1.4f);
    EXPECT_EQ(group.alpha, 1.0f);
    game.Run(0.2f);
    EXPECT_EQ(group.alpha, 0.0f);
}

TEST_F(Effects, OrnamentSpinsAtThirtyFiveDegreesASecondAndStickerByOneAFrame) {
    GameObject& ornament = world.CreateRoot("Ornament");
    ornament.AddComponent<RotateSelf>();
    GameObject& sticker = world.CreateRoot("Sticker");
    sticker.AddComponent<StickerPopAnim>();
    // The angles are read after this frame so that start-up does not count towards the turn.
    game.Frame();  // started
    const float z0 = ornament.GetTransform().EulerAngles().z;
    const float s0 = sticker.GetTransform().EulerAngles().z;
    // Sixty frames make one second, which gives 35 degrees for the time-based ornament and 60 for
    // the sticker at one degree a frame.
    game.Frame(60);
    EXPECT_NEAR(ornament.GetTransform().EulerAngles().z - z0, 35.0f, 0.8f);
    // The sticker turns towards smaller angles, hence start minus end. The remainder folds away
    // the wrap at 360: from 0 to 300 the difference is -300, which becomes 60.
    const float turned = std::remainder(s0 - sticker.GetTransform().EulerAngles().z, 360.0f);
    EXPECT_NEAR(turned, 60.0f, 0.5f);
}

TEST_F(Effects, GalleryHintShowsOnceAndOnlyAfterACompletedSide) {
    // Builds a fresh hint each time, as a new visit to the scene would. The panel is handed over
    // before the first frame runs, and starts hidden, so an active panel can only be the hint's
    // doing.
    auto makeHint = [&] {
        GameObject& canvas = ui::Canvas("HintCanvas");
        GameObject& panel = ui::Stretched(canvas, "TutorialPnl");
        GameObject& content = ui::Stretched(panel, "Content");
        for (const char* n : {"a", "b", "hand"}) ui::Stretched(content, n);
        panel.SetActive(false);
        canvas.AddComponent<Tutorial>().TutorialPnl = Ref<GameObject>(panel);
        game.Frame();
        return Ref<GameObject>(panel);
    };
    Ref<GameObject> first = makeHint();
    EXPECT_FALSE(first->ActiveSelf()) << "fresh start: no side completed yet";
    GlobalValues.modelCompleted = 1;
    Ref<GameObject> second = makeHint();
    EXPECT_TRUE(second->ActiveSelf());
    // The showing is saved, so the third hint stays hidden although the test leaves modelCompleted
    // as it was.
    EXPECT_EQ(game.Store().GetInt("TutorialActive", 0), 1);
    Ref<GameObject> third = makeHint();
    EXPECT_FALSE(third->ActiveSelf()) << "never twice";
}

TEST_F(Effects, CubeTumblesOneUnitUnderAnArrowKey) {
    GameObject& cube = world.CreateRoot("Cube");
    TouchController& tc = cube.AddComponent<TouchController>();
    game.Frame();
    Input& input = game.GetEngine().Get<Input>();
    // The key is held for a single frame. The tumble has to carry on by itself after the release,
    // and be over within 0.3 s.
    input.KeyDown(Key::Right);
    game.Frame();
    input.KeyUp(Key::Right);
    EXPECT_TRUE(tc.isTumbling);
    game.Run(0.3f);
    EXPECT_FALSE(tc.isTumbling);
    const glm::vec3 p = cube.GetTransform().Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    // A quarter turn about the forward axis (the up x right axis).
    EXPECT_NEAR(std::abs(glm::dot(cube.GetTransform().Up(), glm::vec3(1, 0, 0))), 1.0f, 1e-4f);
}

TEST_F(Effects, PanelsOpenWithABounceAndCloseIntoDeactivePanel) {
    GameObject& canvas = ui::Canvas("PanelCanvas");
    GameObject& panel = ui::Stretched(canvas, "Panel");
    GameObject& content = ui::Stretched(panel, "Content");
    panel.SetActive(false);
    OpenPanel(panel);
    EXPECT_TRUE(panel.ActiveSelf());
    // The scale jumps to half at once, before any frame, so the panel is never drawn at full size
    // first.
    EXPECT_EQ(content.GetTransform().LocalScale().x, 0.5f);
    game.Run(0.2f);
    EXPECT_GT(content.GetTransform().LocalScale().x, 1.0f) << "ease-out-back overshoots on the way";
    game.Run(0.2f);
    EXPECT_NEAR(content.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    int deactivated = 0;
    // Closing leaves the deactivation to the callback. The counter shows that it runs exactly
    // once, after the shrink.
    ClosePanel(panel, canvas, [&](GameObject& p) {
        ++deactivated;
        p.SetActive(false);
    });
    game.Run(0.35f);
    EXPECT_EQ(deactivated, 1);
    EXPECT_FALSE(panel.ActiveSelf());
    // The content is left at 0.7 after closing. The next opening can cope with that because it
    // sets its own starting scale.
    EXPECT_NEAR(content.GetTransform().LocalScale().x, 0.7f, 1e-4f);
}

}  // namespace
}  // namespace tp
