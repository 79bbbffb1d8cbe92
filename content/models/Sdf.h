#pragma once
// Two-dimensional signed distances, negative inside: the silhouettes of the toys are built from
// circles, ellipses, boxes, polygons and capsules joined, cut and smoothed together. y is up.

#include <functional>
#include <vector>
#include <glm/glm.hpp>

namespace tp::content {

using Sdf = std::function<float(glm::vec2)>;

// Shapes
Sdf Circle(glm::vec2 centre, float radius);
Sdf Ellipse(glm::vec2 centre, glm::vec2 radii);
Sdf Box(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius = 0.0f);
Sdf Polygon(std::vector<glm::vec2> points);          // any simple polygon, either winding
Sdf Capsule(glm::vec2 a, glm::vec2 b, float radius);
Sdf Star(glm::vec2 centre, int points, float outer, float inner, float turnDegrees = 0.0f);
Sdf Ring(glm::vec2 centre, float radius, float halfWidth);

// Combinations
Sdf Union(std::vector<Sdf> parts);
Sdf SmoothUnion(Sdf a, Sdf b, float k);               // k: the width of the blend
Sdf Cut(Sdf shape, Sdf hole);
Sdf Intersect(Sdf a, Sdf b);
Sdf Round(Sdf shape, float radius);                   // grows the shape and rounds its corners
Sdf Move(Sdf shape, glm::vec2 by);
Sdf Turn(Sdf shape, float degrees, glm::vec2 pivot = {0, 0});
Sdf Scale(Sdf shape, float by);
Sdf MirrorX(Sdf shape);                               // the right half reflected to the left

}  // namespace tp::content
