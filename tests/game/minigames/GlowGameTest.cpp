// The glow game: glow toys light row by row from the neon table, pop side after side for ever,
// pay 5 coins a side, offer their rating panel at the run's 13th side, and leave by the back key.
#include "tests/game/minigames/GlowFixture.h"

#include <filesystem>
#include <fstream>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Png.h"
#include "engine/input/Key.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiImage.h"
#include "game/core/ColorList.h"
#include "game/economy/Coin.h"
#include "game/minigames/puzzle/Popglow.h"
#include "game/popping/cameraFollow.h"
#include "engine/input/PointerEventData.h"

namespace tp {
namespace {

// Plays the glow scene by sliding over bubbles, tapping and pressing keys, and reads the result
// from blend shape weights, coins, sounds and the controller's counters. A weight of 0 is a bubble
// standing out and 100 one pressed in; clearing a side turns the toy, and the same bubbles then
// travel the other way. A cleared side moves on in steps of time: squash, payment, swell, turn,
// and only then may the next side be popped, which is why the tests run the clock before looking.
// The completion count in GlobalValues and the stored answer decide when the rating panel opens.
// The last tests put damaged or undersized assets in front of the game's own.
float Weight(const GameObject& bubble) { return bubble.GetComponent<MeshRenderer>()->GetBlendShapeWeight(0); }

// Gives the bubbles row by row like the fixture's helper, for tests that build their own harness.
// The toy must be alive, as it is dereferenced at once.
std::vector<GameObject*> Bubbles(const GlowGameController& gc) {
    std::vector<GameObject*> out;
    const GameObject& toy = *gc.currentModel;
    for (size_t g = 0; g < toy.ChildCount(); ++g)
        for (size_t b = 0; b < toy.Child(g)->ChildCount(); ++b) out.push_back(toy.Child(g)->Child(b));
    return out;
}

class GlowGame : public GlowTest {
protected:
    // One stroke over all bubbles, then a wait for the whole turn. While canPop is false presses
    // do not count, so a caller that went on earlier would lose part of the next side.
    void CompleteSide() {
        ASSERT_TRUE(game.SlideAcross(Bubbles()));
        game.Run(1.6f);  // squashes, swell and scale-back, turn
        ASSERT_TRUE(Controller()->canPop);
    }
    GameObject& RatingPanel() { return *game.Find("Canvas/RatingPanel"); }
    const std::string& Scene() { return game.GetEngine().GetScenes().Active().name; }
};

TEST_F(GlowGame, EveryGlowToyLightsEachRowWithItsOwnNeonMaterial) {
    const auto table = Assets::Get().Load<Texture>("Glow/NeonTable");
    ASSERT_TRUE(table);
    for (int model = 0; model < 10; ++model) {
        SCOPED_TRACE("glow toy " + std::to_string(model));
        Open(model);
        GlowGameController& gc = *Controller();
        GameObject& toy = *gc.currentModel;
        const ColorList& list = *toy.GetComponent<ColorList>();
        const MeshRenderer& base = *toy.GetComponent<MeshRenderer>();
        ASSERT_EQ(gc.colorMaterialList.size(), toy.ChildCount()) << "every row of a glow toy has bubbles";
        // This compares pointers: the light show holds the very materials the bubbles are drawn
        // with, so switching the glow of one entry changes the row on screen.
        EXPECT_EQ(Lights().colorMaterialList, gc.colorMaterialList);
        EXPECT_EQ(gc.totalBubble, static_cast<int>(Bubbles().size()));
        for (size_t row = 0; row < toy.ChildCount(); ++row) {
            const std::shared_ptr<Material>& glow = gc.colorMaterialList[row];
            // The row's name, not its position, picks the column of the neon table. The table's
            // pixel row 1 holds the body colour and pixel row 0 the glow.
            const int x = std::stoi(toy.Child(row)->Name());
            EXPECT_EQ(glow->Color(), table->GetPixel(x, 1)) << "row " << row << " body";
            EXPECT_EQ(glow->GetColor("_EmissionColor"), table->GetPixel(x, 0)) << "row " << row << " glow";
            EXPECT_EQ(base.materials[row]->Color(), list.colors[row]) << "base slot " << row;
            // Slots that shared the controller's material would all take the colour written last.
            EXPECT_NE(base.materials[row], gc.material) << "the base colours are copies";
            for (size_t b = 0; b < toy.Child(row)->ChildCount(); ++b) {
                const GameObject& bubble = *toy.Child(row)->Child(b);
                EXPECT_EQ(bubble.GetComponent<MeshRenderer>()->GetMaterial(0), glow);
                EXPECT_EQ(bubble.Child(0)->GetComponent<MeshRenderer>()->GetMaterial(0), glow) << "its ring";
            }
        }
        // If two neighbouring rows shared a material, lighting one would light the other as well.
        for (size_t i = 1; i < gc.colorMaterialList.size(); ++i)
            EXPECT_NE(gc.colorMaterialList[i], gc.colorMaterialList[i - 1]) << "rows light apart";
        EXPECT_EQ(GlobalValues.gameType, GameType::Simple);
        EXPECT_TRUE(toy.GetComponent<cameraFollow>());
    }
}

TEST_F(GlowGame, DraggingBesideTheToyTiltsItALittleAndReleasingLetsItSettle) {
    Open(0);
    const GameObject& toy = *Controller()->currentModel;
    const glm::quat rest = toy.GetTransform().Rotation();
    // The angle of the turn that leads from the rest pose to the present one, whatever its axis;
    // glm gives it in radians.
    auto degreesFromRest = [&] { return glm::degrees(glm::angle(glm::inverse(rest) * toy.GetTransform().Rotation())); };
    game.Press({80, 430});  // below the toy, above the pattern button
    // Thirty small moves to the right, from x 80 to 380 at the same height, as a finger would make
    // them, instead of one jump.
    for (int i = 1; i <= 30; ++i) game.MoveTo({80 + 10.0f * static_cast<float>(i), 430});
    EXPECT_GT(degreesFromRest(), 1.0f) << "the drag does not reach the toy";
    EXPECT_LT(degreesFromRest(), 6.0f) << "turned beyond its limit";
    EXPECT_EQ(Controller()->popBubbles, 0);
    game.Release();
    game.Run(1.0f);
    EXPECT_LT(degreesFromRest(), 0.2f);
}

TEST_F(GlowGame, AClearedSidePaysFiveAndOnlyThePressedBubblesPopBackFromTheOtherSide) {
    Open(2);
    const auto bubbles = Bubbles();
    const int coins = Coin::Balance();
    ASSERT_TRUE(game.SlideAcross(bubbles));
    // Just past the 0.3 s squash and still inside the swell: the coins are paid and the fanfare
    // has played, but the toy has not turned yet.
    game.Run(0.35f);
    EXPECT_EQ(Controller()->popBubbles, static_cast<int>(bubbles.size()));
    EXPECT_FALSE(Controller()->canPop) << "swelling";
    EXPECT_EQ(Coin::Balance(), coins + 5);
    EXPECT_EQ(game.PlayedCount("Sounds/completionSource"), 1);
    EXPECT_TRUE(GlobalValues.rotation);
    for (const GameObject* b : bubbles) EXPECT_NEAR(Weight(*b), 100.0f, 0.01f);
    game.Run(1.2f);
    ASSERT_TRUE(Controller()->canPop);
    EXPECT_EQ(Controller()->side, -1);
    // The count starts again for the new side although the bubbles keep their weight of 100.
    EXPECT_EQ(Controller()->popBubbles, 0);
    EXPECT_EQ(game.PlayedCount("Sounds/completionSource"), 1) << "one side, one fanfare";

    // The pressed-in bubbles pop back out; the next full side pays again and faces front.
    ASSERT_TRUE(game.TapObject(*bubbles[0]));
    game.Run(0.35f);
    // On the second side a press takes the weight from 100 back to 0, and it adds one to the count
    // just as a press on the first side does.
    EXPECT_NEAR(Weight(*bubbles[0]), 0.0f, 0.01f);
    EXPECT_EQ(Controller()->popBubbles, 1);
    // The tapped bubble is left out, so the side is made up of one tap and one slide over the
    // others.
    std::vector<GameObject*> rest(bubbles.begin() + 1, bubbles.end());
    ASSERT_TRUE(game.SlideAcross(rest));
    game.Run(1.6f);
    EXPECT_EQ(Coin::Balance(), coins + 10);
    EXPECT_EQ(Controller()->side, 1);
    EXPECT_FALSE(GlobalValues.rotation);
}

TEST_F(GlowGame, TheLastSquashEndsTheSideAfterThreeTenthsOfASecond) {
    Open(0);
    auto bubbles = Bubbles();
    GameObject* last = bubbles.back();
    bubbles.pop_back();
    ASSERT_TRUE(game.SlideAcross(bubbles));
    // Lets the other squashes finish, so the timing below depends on the last bubble alone.
    game.Run(0.4f);
    const int coins = Coin::Balance();
    ASSERT_TRUE(game.TapObject(*last));  // down this frame, up the next
    // The tap and this run stay within the 0.3 s squash; the next 0.05 s carries it over the end.
    // The side is paid when the last squash ends, not when the last bubble is touched.
    game.Run(0.25f);
    EXPECT_EQ(Coin::Balance(), coins) << "counted before the squash ended";
    game.Run(0.05f);
    EXPECT_EQ(Coin::Balance(), coins + 5);
}

TEST_F(GlowGame, ABubbleMidSquashAlreadyBelongsToTheOtherSide) {
    Open(0);
    GameObject* bubble = Bubbles()[3];
    const int haptics = game.Platform().haptics.softImpacts;
    ASSERT_TRUE(game.TapObject(*bubble));
    ASSERT_TRUE(game.TapObject(*bubble));  // two frames into the 0.3 s squash
    // The stroke leaves the bubble and comes back to it, so it is entered twice more while already
    // counted. Four touches of the same bubble in all still give one pop, one buzz and a weight
    // that stays at 100.
    ASSERT_TRUE(game.SlideAcross({bubble, Bubbles()[2], bubble}));
    game.Run(0.5f);
    EXPECT_EQ(Controller()->popBubbles, 2) << "the bubble and its neighbour, once each";
    EXPECT_EQ(game.Platform().haptics.softImpacts, haptics + 2);
    EXPECT_NEAR(Weight(*bubble), 100.0f, 0.01f);
}

TEST_F(GlowGame, VibrationOffPopsWithoutABuzzAndAlwaysWithTheOrdinaryPop) {
    // Stored before the scene loads, so the toy starts with vibration already off.
    game.Store().SetInt("IsVibrationOn", 0);
    Open(0);
    ASSERT_TRUE(game.SlideAcross({Bubbles()[0], Bubbles()[1], Bubbles()[2]}));
    game.Run(0.4f);
    EXPECT_EQ(Controller()->popBubbles, 3);
    EXPECT_EQ(game.Platform().haptics.softImpacts, 0);
    int ordinary = 0;
    // Any of the seven clips may play, so their sum has to match the three pops.
    for (int k = 1; k <= 7; ++k) ordinary += game.PlayedCount("Sounds/popClips/" + std::to_string(k));
    EXPECT_EQ(ordinary, 3);
    EXPECT_EQ(game.PlayedCount("Sounds/popClips/0"), 0) << "never the soft pop";
}

TEST_F(GlowGame, WhileTheShopPanelIsOpenNothingPopsByTouchOrSlide) {
    Open(0);
    Coin::Instance->ShowShopPanel();
    game.Run(0.5f);
    const auto bubbles = Bubbles();
    // The panel covers the toy, so the bubbles are pressed as the pointer would reach them.
    for (GameObject* b : {bubbles[0], bubbles[1]}) {
        // Calling the handlers directly skips the hit test, which would stop at the panel. The
        // refusal therefore has to come from the bubble itself, for a press as well as for a
        // finger sliding in.
        PointerEventData data;
        b->GetComponent<Popglow>()->OnPointerDown(data);
        b->GetComponent<Popglow>()->OnPointerEnter(data);
    }
    game.Run(0.5f);
    EXPECT_EQ(Controller()->popBubbles, 0);
    EXPECT_EQ(Weight(*bubbles[0]), 0.0f);

    game.PressKey(Key::Escape);  // the back key closes the shop first, and popping resumes
    game.Run(0.5f);
    EXPECT_FALSE(Coin::Instance->ShopPanelShown());
    // One key press does one thing: it closes the panel and does not also leave the scene.
    EXPECT_EQ(Scene(), "Glow");
    ASSERT_TRUE(game.TapObject(*bubbles[0]));
    game.Run(0.4f);
    EXPECT_EQ(Controller()->popBubbles, 1);
}

// One visit to the glow scene: the state on entry, the sides to clear and what is expected at the
// end. The name becomes part of the test's name, so it may hold letters, digits and underscores
// but no blanks.
struct RatingCase {
    const char* name;
    int countBefore;       // the run's completion count when the toy opens
    int remindLater;
    int sides;             // completed in this visit
    bool opens;            // the panel opened at some side
    int countAfter;
};

// GlowGame already derives from ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GlowRating : public GlowGame, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(GlowRating, ThePanelOpensOnlyAtTheRunsThirteenthCountedSide) {
    const RatingCase& c = GetParam();
    // Both values go in before the toy opens, as if earlier play in the run had left them.
    GlobalValues.modelCompleted = c.countBefore;
    game.Store().SetInt("remindLater", c.remindLater);
    Open(0);
    bool opened = false;
    for (int side = 0; side < c.sides; ++side) {
        CompleteSide();
        // Looked at after each side, because the panel hides the toy and has to be closed before
        // the next side can be played.
        if (RatingPanel().ActiveSelf()) {
            EXPECT_FALSE(opened) << "opened twice";
            opened = true;
            EXPECT_EQ(GlobalValues.modelCompleted, 13);
            EXPECT_FALSE(Controller()->currentModel->ActiveSelf()) << "the panel hides the toy";
            game.PressKey(Key::Escape);
            game.Run(0.4f);
            EXPECT_FALSE(RatingPanel().ActiveSelf()) << "the back key closes it";
            EXPECT_TRUE(Controller()->currentModel->ActiveSelf());
            EXPECT_EQ(Scene(), "Glow") << "closing the panel is all the key did";
        }
    }
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(GlobalValues.modelCompleted, c.countAfter);
}

// ThirteenthSide counts 12, 13 and 14 and opens at 13. AlreadyPast goes from 13 to 14 and 15 and
// stays closed, so the panel needs exactly 13 and not merely 13 or more. AnsweredYes begins at 12,
// where one counted side would open the panel, but the stored answer keeps the count at 12.
INSTANTIATE_TEST_SUITE_P(Counts, GlowRating,
                         ::testing::Values(RatingCase{"FreshRun", 0, 0, 3, false, 3},
                                           RatingCase{"ThirteenthSide", 11, 0, 3, true, 14},
                                           RatingCase{"AlreadyPast", 13, 0, 2, false, 15},
                                           RatingCase{"AnsweredYes", 12, 1, 2, false, 12}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GlowGame, RatingYesSavesTheAnswerRunsTheReviewAndStarsPopInFromZeroEachTime) {
    // One short of 13, so a single side opens the panel.
    GlobalValues.modelCompleted = 12;
    Open(0);
    CompleteSide();
    ASSERT_TRUE(RatingPanel().ActiveSelf());
    GameObject& stars = *game.Find("Canvas/RatingPanel/Content/Stars");
    // After one frame the fifth star is still near zero, while by 1.9 s each star has grown to
    // full size.
    game.Frame();
    EXPECT_LT(stars.Child(4)->GetTransform().LocalScale().x, 0.01f) << "the last star waits its turn";
    game.Run(1.9f);
    for (size_t k = 0; k < stars.ChildCount(); ++k) EXPECT_NEAR(stars.Child(k)->GetTransform().LocalScale().x, 1.0f, 0.02f);
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/RatingPanel/Content/YesBtn")));
    game.Run(0.5f);
    EXPECT_FALSE(RatingPanel().ActiveSelf());
    EXPECT_EQ(game.Store().GetInt("remindLater"), 1);
    EXPECT_GE(game.Platform().review.requests, 1);
    // Closing puts the stars back to zero, so the next opening can grow them again rather than
    // show them at full size.
    for (size_t k = 0; k < stars.ChildCount(); ++k) EXPECT_EQ(stars.Child(k)->GetTransform().LocalScale().x, 0.0f);
    // Without the stored answer this side would take the count to 14.
    CompleteSide();
    EXPECT_EQ(GlobalValues.modelCompleted, 13) << "an answered panel stops the count";
}

TEST_F(GlowGame, ThePatternIconKeepsBlinkingEveryFifthOfASecondEvenUnderTheRatingPanel) {
    GlobalValues.modelCompleted = 12;
    Open(0);
    CompleteSide();
    ASSERT_TRUE(RatingPanel().ActiveSelf());
    const UiImage& icon = *Controller()->Pattern;
    std::string frames;
    for (int i = 0; i < 8; ++i) {
        // The last character of the sprite's name tells the two icon frames apart. Sampling every
        // 0.2 s, the time of one blink, should catch a different frame at each step.
        frames += icon.sprite.name.back();
        game.Run(0.2f);
    }
    // The panel may open in either phase of the blink, so both starting frames are accepted; a
    // stalled icon would repeat a digit.
    EXPECT_TRUE(frames == "01010101" || frames == "10101010") << frames;
    EXPECT_TRUE(icon.sprite.texture);
}

TEST_F(GlowGame, TheBackKeyWithNothingOpenPlaysTheClickAndGoesToTheGallery) {
    Open(0);
    game.PressKey(Key::Escape);
    game.Frame();
    EXPECT_EQ(Scene(), "Gallery");
    // The click is still on record after the change of scene, so it can be counted from the
    // gallery.
    EXPECT_GE(game.PlayedCount("Sounds/clickSoundAudioClip"), 1);
}

TEST_F(GlowGame, TheGalleryOpensAGlowToyInTheGlowScene) {
    GlobalValues.currentCategory = 6;
    GlobalValues.SetIsCategoryScene(false);
    game.LoadScene("Gallery");
    game.Run(1.0f);
    // Goes in through the gallery instead of loading the glow scene directly, so it is the
    // gallery's choice of scene for category 6 that is checked here.
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/Scroll/Content/0")));
    game.Run(1.0f);
    EXPECT_EQ(Scene(), "Glow");
    ASSERT_NE(Controller(), nullptr);
    EXPECT_TRUE(Controller()->currentModel.Alive());
}

// A glow scene whose packed file is not a zip: no toy and no light show, but the player can leave.
TEST(GlowBroken, AnUnreadablePackedFileLeavesNoToyAndAWorkingBackKey) {
    // Builds its own harness because the fixture's Open insists on a living toy, and here there
    // must be none.
    GameHarness game;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tp-glow-broken-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the folder is mounted. The 6 in its name is the category opened below.
    std::ofstream(dir / "prefabs6.zip", std::ios::binary) << std::string(4096, 'x');
    // Mounted after the game's own assets, and this copy of the packed file is the one that gets
    // read.
    ASSERT_TRUE(Assets::Get().Mount(dir.string()));
    GlobalValues.currentCategory = 6;
    GlobalValues.currentModel = 1;
    game.LoadScene(kGlowIndex);
    game.Run(1.0f);
    GlowGameController& gc = *Camera::Main()->Owner().GetComponent<GlowGameController>();
    EXPECT_FALSE(gc.currentModel.Alive());
    EXPECT_TRUE(gc.colorMaterialList.empty());
    // With no materials to switch there is nothing to light, so the pattern is not started at all.
    EXPECT_FALSE(Camera::Main()->Owner().GetComponent<LightingAnimation>()->IsSequenceRunning("firstPattern"));
    EXPECT_NE(game.Log().Text().find("prefabs6"), std::string::npos);
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/BackBtn")));
    game.Frame();
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, "Gallery");
    std::error_code ec;
    // The form with an error code does not throw, so a folder that cannot be removed does not fail
    // the test.
    fs::remove_all(dir, ec);
}

// A neon table too narrow for the toy's row names: those rows glow in their base colour, said once.
TEST(GlowBroken, RowsBeyondTheNeonTableGlowInTheirBaseColour) {
    GameHarness game;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tp-glow-narrow-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "Glow");
    // One column: the glow tree's rows are named 1 to 8.
    const Texture narrow(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    const Bytes png = EncodePng(narrow);
    // Binary mode keeps the PNG bytes unchanged, and the temporary stream has closed the file
    // before it is mounted.
    std::ofstream(dir / "Glow" / "NeonTable.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    ASSERT_TRUE(Assets::Get().Mount(dir.string()));
    GlobalValues.currentCategory = 6;
    GlobalValues.currentModel = 0;
    game.LoadScene(kGlowIndex);
    game.Frame();
    GlowGameController& gc = *Camera::Main()->Owner().GetComponent<GlowGameController>();
    ASSERT_TRUE(gc.currentModel.Alive());
    const ColorList& list = *gc.currentModel->GetComponent<ColorList>();
    // Stops here on a wrong size, because the loop below indexes eight entries.
    ASSERT_EQ(gc.colorMaterialList.size(), 8u);
    for (size_t row = 0; row < 8; ++row) {
        // Body and glow both fall back to the toy's own list, at the position of the row and not
        // at the number in its name.
        EXPECT_EQ(gc.colorMaterialList[row]->Color(), list.colors[row]);
        EXPECT_EQ(gc.colorMaterialList[row]->GetColor("_EmissionColor"), list.colors[row]);
    }
    // Eight rows give eight lines: one for each row, not one for each bubble.
    EXPECT_EQ(game.Log().Count("the neon table has no column"), 8);
    // The fallback colours leave popping untouched: 0.4 s covers the squash, and the bubble counts
    // as usual.
    ASSERT_TRUE(game.TapObject(*Bubbles(gc)[0]));
    game.Run(0.4f);
    EXPECT_EQ(gc.popBubbles, 1) << "the toy still pops";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tp
