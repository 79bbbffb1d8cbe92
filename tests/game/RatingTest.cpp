// The popping scene's rating panel: the shared counter, the panel with its stars, the answers,
// the review flow with its fallback, and the back key's order.
#include "tests/game/PoppingFixture.h"

#include "engine/store/SavedSettings.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"

namespace tp {
namespace {

// Plays whole toy sides with simulated slides and simulated time, then checks the shared counter,
// the rating panel and the saved remindLater value against each other. Most tests seed
// GlobalValues.modelCompleted just below ten before the toy opens, so that one completed side
// raises it to ten and brings the panel up. The answers or the back key then close the panel, and
// time has to run between the steps because opening and closing are animated. The review cases
// build a harness of their own for each scripted outcome.
constexpr const char* kWebRate = "https://store.tinselpop.example/apps/details?id=org.tinselpop.game";

class RatingTest : public PoppingTest {
protected:
    // The squash and the swell take about 0.95 s together, so two seconds leave room for the turn,
    // and a second call can slide over the next side. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void CompleteSide() {
        ASSERT_TRUE(game.SlideAcross(Bubbles()));
        game.Run(2.0f);  // squashes, swell, turn
    }
    GameObject& Panel() { return *game.Find("Canvas/RatingPanel"); }
    // Reads the x scale alone, in child order, so index 0 is the first star and index 4 the last
    // of the five.
    std::vector<float> StarScales() {
        std::vector<float> out;
        GameObject& stars = *game.Find("Canvas/RatingPanel/Content/Stars");
        for (size_t i = 0; i < stars.ChildCount(); ++i) out.push_back(stars.Child(i)->GetTransform().LocalScale().x);
        return out;
    }
    bool ModelShown() { return Controller()->currentModel->ActiveSelf(); }
    void Tap(const char* path) { ASSERT_TRUE(game.TapObject(*game.Find(path))) << path; }
};

// The counter goes 8, 9, 10, 11 over three sides, and only the step to 10 may open the panel. The
// steps on either side of it show that the check is neither "ten or more" nor "any side".
TEST_F(RatingTest, ThePanelOpensOnTheSideThatMovesTheCounterFromNineToTenAndOnlyThen) {
    GlobalValues.modelCompleted = 8;
    Open(0, 0);
    CompleteSide();
    EXPECT_EQ(GlobalValues.modelCompleted, 9);
    EXPECT_FALSE(Panel().ActiveSelf());
    CompleteSide();
    EXPECT_EQ(GlobalValues.modelCompleted, 10);
    ASSERT_TRUE(Panel().ActiveSelf());
    // The toy is hidden while the panel is up and must come back once the question is answered.
    EXPECT_FALSE(ModelShown());
    game.Run(1.5f);
    for (float scale : StarScales()) EXPECT_NEAR(scale, 1.0f, 0.01f) << "every star has popped in";

    Tap("Canvas/RatingPanel/Content/NoBtn");
    game.Run(0.4f);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_TRUE(ModelShown());
    // Closing puts the stars back to zero, where the pop-in starts; the comparison also pins their
    // number at five.
    EXPECT_EQ(StarScales(), std::vector<float>(5, 0.0f));
    // The No answer stores nothing, so counting goes on and the next side reaches 11.
    EXPECT_EQ(game.Store().GetInt("remindLater"), 0);

    CompleteSide();
    EXPECT_EQ(GlobalValues.modelCompleted, 11);
    EXPECT_FALSE(Panel().ActiveSelf());
}

TEST_F(RatingTest, TheStarsPopInOneAfterAnother) {
    GlobalValues.modelCompleted = 9;
    Open(0, 0);
    // CompleteSide is not used here because its two seconds would run past the start of the
    // pop-in.
    ASSERT_TRUE(game.SlideAcross(Bubbles()));
    game.Run(1.0f);  // squash 0.45 s, swell 0.5 s: the panel has just opened
    ASSERT_TRUE(Panel().ActiveSelf());
    const std::vector<float> early = StarScales();
    EXPECT_LT(early[4], 0.01f);
    // The panel has now been open for about 0.55 s: the first star is past half size while the
    // fifth has not begun.
    game.Run(0.5f);
    const std::vector<float> later = StarScales();
    EXPECT_GT(later[0], 0.5f);
    EXPECT_LT(later[4], 0.01f);
}

// With remindLater at 1 the side that would move the counter from 9 to 10 leaves it at 9, so the
// opening step is never reached.
TEST_F(RatingTest, AfterTheRatingIsGivenTheCounterStopsAndThePanelNeverOpens) {
    game.Store().SetInt("remindLater", 1);
    GlobalValues.modelCompleted = 9;
    Open(0, 0);
    CompleteSide();
    EXPECT_EQ(GlobalValues.modelCompleted, 9);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_TRUE(ModelShown());
}

// A failed request never gets to the launch, so it expects 0 launches and the link; a failed
// launch expects 1 launch and the link. A dismissed card counts as a review that ran, so no link
// follows.
TEST(RatingReview, YesStartsTheReviewAndAFailureAtEitherStepOpensTheRateLink) {
    struct Case {
        const char* name;
        FakeOutcome request;
        FakeOutcome launch;
        int launches;
        bool linkOpened;
    };
    const Case cases[] = {
        {"request fails", FakeOutcome::Fail, FakeOutcome::Succeed, 0, true},
        {"launch fails", FakeOutcome::Succeed, FakeOutcome::Fail, 1, true},
        {"review runs", FakeOutcome::Succeed, FakeOutcome::Succeed, 1, false},
        {"player dismisses the card", FakeOutcome::Succeed, FakeOutcome::Cancel, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness local;
        // Both outcomes are scripted before the Yes button is tapped, since the tap sets the
        // review going.
        local.Platform().review.request.outcome = c.request;
        local.Platform().review.launch.outcome = c.launch;
        // Seeded in every round, because the side completed below moves the counter on to ten.
        GlobalValues.modelCompleted = 9;
        local.OpenToy(0, 0);
        ASSERT_TRUE(local.SlideAcross(local.FindAll("*/*/*:Pop")));
        local.Run(2.0f);
        ASSERT_TRUE(local.Find("Canvas/RatingPanel")->ActiveSelf());
        ASSERT_TRUE(local.TapObject(*local.Find("Canvas/RatingPanel/Content/YesBtn")));
        local.Run(0.5f);
        // The value is stored in all four cases, whatever becomes of the review.
        EXPECT_EQ(local.Store().GetInt("remindLater"), 1);
        EXPECT_FALSE(local.Find("Canvas/RatingPanel")->ActiveSelf());
        EXPECT_EQ(local.Platform().review.requests, 1);
        EXPECT_EQ(local.Platform().review.launches, c.launches);
        // The whole list is compared, so a second opening of the link would fail as well.
        EXPECT_EQ(local.Platform().application.opened,
                  c.linkOpened ? std::vector<std::string>{kWebRate} : std::vector<std::string>{});
    }
}

TEST_F(RatingTest, EscapeClosesTheShopThenThePanelThenGoesBack) {
    GlobalValues.modelCompleted = 9;
    Open(0, 0);
    CompleteSide();
    ASSERT_TRUE(Panel().ActiveSelf());
    // The shop opens over the rating panel, so both are up and each press has to close exactly one
    // of them.
    Coin::Instance->ShowShopPanel();
    game.Run(0.4f);
    ASSERT_TRUE(Coin::Instance->ShopPanelShown());

    game.PressKey(Key::Escape);
    game.Run(0.4f);
    EXPECT_FALSE(Coin::Instance->ShopPanelShown());
    EXPECT_TRUE(Panel().ActiveSelf());

    game.PressKey(Key::Escape);
    game.Run(0.4f);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_TRUE(ModelShown());
    // Closing by the back key counts like No: the question may come again.
    EXPECT_EQ(game.Store().GetInt("remindLater"), 0);
    EXPECT_NE(Controller(), nullptr) << "still in the popping scene";

    // The played sounds add up over the test, so the count is taken just before the press.
    const int clicks = game.PlayedCount("Sounds/clickSoundAudioClip");
    game.PressKey(Key::Escape);
    game.Frame(2);
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), clicks + 1);
    // The gallery, or the line saying it is not there yet in this build.
    EXPECT_TRUE(Controller() == nullptr || game.Log().Contains("cannot load scene \"Gallery\""));
}

}  // namespace
}  // namespace tp
