#pragma once
// A ball around the collider's centre; a non-uniform scale uses its largest axis.

#include "engine/physics/Collider.h"

namespace tp {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);  // local units

    void BuildShape(ShapeBuilder& builder, glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace tp
