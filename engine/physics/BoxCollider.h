#pragma once
// A box around the collider's centre, axis-aligned in the object's local space.

#include "engine/physics/Collider.h"

namespace tp {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size);  // full edge lengths, local units

    void BuildShape(ShapeBuilder& builder, glm::vec3 scale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace tp
