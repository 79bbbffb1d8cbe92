#pragma once
// A line through points, drawn as a ribbon of the given width that turns to face the camera.
// Points are in world space, or in the object's space when `useWorldSpace` is off.

#include <cstddef>
#include <vector>
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace tp {

class LineRenderer : public Cloneable<LineRenderer> {
public:
    // Points
    void SetPositions(std::vector<glm::vec3> p) { points = std::move(p); }
    void SetPosition(size_t index, glm::vec3 p);   // grows the list when index is past its end
    glm::vec3 GetPosition(size_t index) const { return index < points.size() ? points[index] : glm::vec3(0.0f); }
    size_t PositionCount() const { return points.size(); }
    glm::vec3 WorldPoint(size_t index) const;      // the point as drawn

    std::vector<glm::vec3> points;
    float width = 0.1f;             // world units across
    glm::vec4 color{1.0f};
    glm::vec4 endColor{1.0f};       // blended along the line; set equal to color for one colour
    bool useWorldSpace = true;
    bool loop = false;              // joins the last point back to the first
};

}  // namespace tp
