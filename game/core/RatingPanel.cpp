/*
 * Builds the rating prompt out of UiKit nodes and animates its row of stars. The builder returns
 * references to the hidden panel and to the star row, both living under the canvas. PopInStars and
 * HideStars then work on whatever children that row has, so they need the row and not the panel.
 */
#include "game/core/RatingPanel.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "game/core/UiKit.h"

namespace tp {

RatingPanel BuildRatingPanel(GameObject& canvas, const std::string& name, float shade, std::function<void()> onRate,
                             std::function<void()> onLater) {
    GameObject& rating = ui::Stretched(canvas, name);
    ui::Image(rating, Sprite{}, {0, 0, 0, shade});
    GameObject& body = ui::Node(rating, "Content", {0.5f, 0.5f}, {0, 60}, {900, 980});
    ui::Image(body, ui::KitSprite("Panel"), ui::kCream);
    ui::Text(ui::Node(body, "Title", {0.5f, 1.0f}, {0, -110}, {800, 110}), "Enjoying Tinsel Pop?", 68, ui::kRed, 0.0f);
    ui::Text(ui::Node(body, "Message", {0.5f, 1.0f}, {0, -240}, {800, 90}), "Tell us with a few stars!", 46, ui::kInk,
             0.0f);
    GameObject& stars = ui::Node(body, "Stars", {0.5f, 0.5f}, {0, 60}, {800, 150});
    for (int i = 0; i < 5; ++i) {
        // Centres lie 155 apart around the middle: i = 0 gives -310, i = 2 gives 0, i = 4 gives
        // 310. At 140 wide, neighbouring stars leave a gap of 15.
        GameObject& star = ui::Node(stars, std::to_string(i), {0.5f, 0.5f}, {(i - 2) * 155.0f, 0}, {140, 140});
        ui::Image(star, ui::KitSprite("Star"), ui::kGold).hitTarget = false;
        star.GetTransform().SetLocalScale(0.0f);
    }
    ui::Button(ui::Node(body, "YesBtn", {0.5f, 0.0f}, {0, 220}, {560, 150}), "ButtonGreen", ui::kWhite, "Rate", 64,
               std::move(onRate));
    ui::Button(ui::Node(body, "NoBtn", {0.5f, 0.0f}, {0, 60}, {400, 130}), "ButtonGrey", ui::kWhite, "Later", 54,
               std::move(onLater));
    rating.SetActive(false);
    return {rating, stars};
}

void PopInStars(GameObject& stars) {
    for (size_t i = 0; i < stars.ChildCount(); ++i) {
        GameObject& star = *stars.Child(i);
        star.GetTransform().SetLocalScale(0.0f);
        // The delays run 0, 0.3, 0.6, 0.9 and 1.2 s, so with 0.5 s of growth the fifth star
        // settles 1.7 s after the call.
        Tweens::Current().ScaleTo(star, 1.0f, TweenOptions{.time = 0.5f, .delay = 0.3f * static_cast<float>(i), .ease = Ease::Spring});
    }
}

void HideStars(GameObject& stars) {
    for (size_t i = 0; i < stars.ChildCount(); ++i) {
        // Stopping comes before the reset: a tween still running or waiting out its delay could
        // otherwise scale the star up again.
        Tweens::Current().StopAll(*stars.Child(i));
        stars.Child(i)->GetTransform().SetLocalScale(0.0f);
    }
}

}  // namespace tp
