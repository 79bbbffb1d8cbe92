#pragma once
// Draws a sequence step's line segment by segment: the line grows from its first point towards
// the next over `animationDuration`, then on to the one after, and when it has reached the last
// point it starts again from the first.

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace tp {

class LineRenderer;

class LineRenderAnim : public Cloneable<LineRenderAnim> {
public:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "LineRenderAnim"; }

    float animationDuration = 5.0f;  // seconds per segment
    int segmentCounter() const { return counter_; }

private:
    void Restart(LineRenderer& line);

    std::vector<glm::vec3> points_;  // the full line, copied when a drawing starts
    int counter_ = 0;                // segments begun in this drawing; 0 starts a new one
    double start_ = 0.0;             // when the current segment began
};

}  // namespace tp
