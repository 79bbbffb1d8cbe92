#pragma once
// What a collider tells physics about its shape, in the collider's own space with the world
// scale already applied. A collider calls exactly one of these from BuildShape.

#include <cstdint>
#include <span>
#include <glm/glm.hpp>

namespace tp {

class ShapeBuilder {
public:
    virtual ~ShapeBuilder() = default;

    virtual void Box(glm::vec3 halfExtents) = 0;
    virtual void Sphere(float radius) = 0;
    virtual void ConvexHull(std::span<const glm::vec3> points) = 0;
    // Static colliders only; a collider of a moving body gets the convex hull of the points.
    virtual void TriangleMesh(std::span<const glm::vec3> points, std::span<const uint32_t> indices) = 0;
};

}  // namespace tp
