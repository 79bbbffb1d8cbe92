#pragma once
// The rating panel of the toy scenes: "Enjoying Tinsel Pop?" over a shaded screen, five stars
// that pop in one after another when it opens and wait at scale 0 while it is hidden, and the
// "Rate" and "Later" buttons.

#include <functional>
#include <string>

namespace tp {

class GameObject;

struct RatingPanel {
    GameObject& panel;  // built hidden
    GameObject& stars;  // the five stars, in order
};

RatingPanel BuildRatingPanel(GameObject& canvas, const std::string& name, float shade, std::function<void()> onRate,
                             std::function<void()> onLater);
void PopInStars(GameObject& stars);  // from 0, each 0.3 s after the one before
void HideStars(GameObject& stars);   // stopped and back at 0

}  // namespace tp
