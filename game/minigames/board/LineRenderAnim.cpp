#include "game/minigames/board/LineRenderAnim.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"

namespace tp {

void LineRenderAnim::OnEnabled() { counter_ = 0; }

// A drawing cut off half-way leaves the line whole again, so the next one copies all of it.
void LineRenderAnim::OnDisabled() {
    LineRenderer* line = Owner().GetComponent<LineRenderer>();
    if (line && counter_ != 0 && points_.size() == line->points.size()) line->points = points_;
    counter_ = 0;
}

void LineRenderAnim::Restart(LineRenderer& line) {
    points_.assign(line.points.begin(), line.points.end());
    counter_ = points_.size() >= 2 ? 1 : 0;
    start_ = Time::Now();
}

void LineRenderAnim::OnUpdate() {
    LineRenderer* line = Owner().GetComponent<LineRenderer>();
    if (!line) return;
    if (counter_ == 0) {
        Restart(*line);
        if (counter_ == 0) return;
    }
    const size_t n = points_.size();
    const size_t i = static_cast<size_t>(counter_ - 1);
    const float duration = std::max(animationDuration, 1e-3f);
    const float t = std::clamp(static_cast<float>((Time::Now() - start_) / duration), 0.0f, 1.0f);
    const glm::vec3 tip = glm::mix(points_[i], points_[i + 1], t);
    for (size_t k = i + 1; k < n && k < line->points.size(); ++k) line->points[k] = tip;
    if (t < 1.0f) return;
    if (static_cast<size_t>(counter_) < n - 1) {
        counter_ += 1;
        start_ = Time::Now();
    } else {
        counter_ = 0;  // the whole line is drawn: start again next frame
    }
}

}  // namespace tp
