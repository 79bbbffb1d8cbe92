#pragma once
// The shape an object shows to physics. A solid collider blocks rays and bodies; a trigger only
// reports what passes through it. A collider moves with the nearest RigidBody on its object or an
// ancestor (all colliders of a body form one compound shape); without one it is static and
// follows its transform whenever game code or a tween moves it. The world transform's scale
// applies to the shape. The object's layer (0..31) is what a ray's layer mask selects.
//
// A collider takes part while it is enabled and its object is active: a disabled one neither
// blocks rays nor fires triggers, and one disabled or destroyed while overlapping reports an exit.

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace tp {

class PhysicsWorld;
class RigidBody;
class ShapeBuilder;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);  // the settings; the copy takes part on its own
    ~Collider() override;

    // Settings
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 localOffset);
    float Friction() const { return friction_; }
    void SetFriction(float friction);        // 0 ice .. 1 rubber; two surfaces use their average
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);    // 0 dead .. 1 elastic; two surfaces use the larger
    int Layer() const;                       // the object's layer

    // State
    bool InWorld() const { return world_ != nullptr; }  // taking part in physics now
    RigidBody* AttachedBody() const;                    // the body it moves with; null when static

    // Describes the shape in the object's local space, times scale (the world scale).
    virtual void BuildShape(ShapeBuilder& builder, glm::vec3 scale) const = 0;

    // Hooks
    void OnEnabled() final;
    void OnDisabled() final;

protected:
    void ShapeChanged();  // a dimension changed: physics rebuilds the shape before its next use

private:
    friend class PhysicsWorld;

    glm::vec3 center_{0.0f};       // offset of the shape in the object's local space
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;  // set while taking part
    int slot_ = -1;                  // entry in that world
};

}  // namespace tp
