// Flying coins keep clear of the text of a panel open in the middle of the screen: the rating
// panel opens on the very side whose 5 coins fly.
#include "tests/game/PoppingFixture.h"

#include <algorithm>

#include "engine/ui/UiRect.h"
#include "game/core/GlobalValues.h"
#include "game/economy/Coin.h"

namespace tp {
namespace {

// Finishes a side while the rating panel is due, then follows the flying coins frame by frame and
// counts those whose centre lies within the box of the panel's title or message. Frames before the
// panel shows are skipped.
class CoinFlightTest : public PoppingTest {};

TEST_F(CoinFlightTest, CoinsPaidAsTheRatingPanelOpensNeverCrossItsText) {
    // Set before the side is finished so that the panel opens on it.
    GlobalValues.modelCompleted = 9;
    Open(0, 0);
    ASSERT_TRUE(game.SlideAcross(Bubbles()));
    GameObject& coins = *Coin::Instance->coinAnimParent;
    std::vector<GameObject*> texts = {game.Find("Canvas/RatingPanel/Content/Title"),
                                      game.Find("Canvas/RatingPanel/Content/Message")};
    size_t seen = 0;
    int crossings = 0;
    for (int frame = 0; frame < 240; ++frame) {
        game.Frame();
        if (!game.Find("Canvas/RatingPanel")->ActiveInHierarchy()) continue;
        // Child 0 is not one of the flying coins.
        for (size_t i = 1; i < coins.ChildCount(); ++i) {
            const glm::vec3 at = coins.Child(i)->GetTransform().Position();
            ++seen;
            for (GameObject* text : texts) {
                const auto corners = text->GetComponent<UiRect>()->ScreenCorners();
                // The smallest upright box around the four corners, whatever order they come in.
                glm::vec2 lo = corners[0], hi = corners[0];
                for (const glm::vec2 c : corners) {
                    lo = glm::min(lo, c);
                    hi = glm::max(hi, c);
                }
                if (at.x > lo.x && at.x < hi.x && at.y > lo.y && at.y < hi.y) ++crossings;
            }
        }
    }
    // Guards the check below, which would pass with no coins or no panel at all.
    EXPECT_GT(seen, 20u) << "the side's coins flew while the panel showed";
    EXPECT_EQ(crossings, 0) << "frames in which a coin's centre crossed the panel's text";
}

}  // namespace
}  // namespace tp
