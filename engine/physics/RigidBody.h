#pragma once
// A body moved by physics: gravity, forces, collisions. Every collider on its object and on
// descendants without a nearer body makes up its shape. A kinematic body is moved by game code
// (its transform is followed, and it pushes dynamic bodies as it goes); a dynamic body's pose is
// written back to its transform after every step. A body at rest falls asleep and costs nothing
// until something touches it, a force is added or WakeUp is called.

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace tp {

class PhysicsWorld;

// How AddForce and AddTorque act: a continuous force works over the next fixed step (newtons,
// newton-metres); an impulse changes the momentum at once (newton-seconds).
enum class ForceKind { Continuous, Impulse };

class RigidBody : public Cloneable<RigidBody> {
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);  // the settings; the copy starts at rest
    ~RigidBody() override;

    // Settings
    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    float Drag() const { return drag_; }
    void SetDrag(float perSecond);               // velocity *= 1 / (1 + drag * dt) each step
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    float MaxAngularSpeed() const { return maxAngularSpeed_; }
    void SetMaxAngularSpeed(float radiansPerSecond);

    // Motion (world space; angular in radians per second)
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 angularVelocity);
    void AddForce(glm::vec3 force, ForceKind kind = ForceKind::Continuous);
    void AddTorque(glm::vec3 torque, ForceKind kind = ForceKind::Continuous);

    // Sleep
    bool IsSleeping() const;  // at rest; also true while not taking part in physics
    void WakeUp();
    bool InWorld() const { return world_ != nullptr; }

    // Hooks
    void OnEnabled() final;
    void OnDisabled() final;

private:
    friend class PhysicsWorld;
    void Changed();  // a setting changed: physics takes it over before its next use

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    float maxAngularSpeed_ = 7.0f;      // spins are capped here, however hard the torque
    glm::vec3 force_{0.0f};             // continuous forces waiting for the next step
    glm::vec3 torque_{0.0f};
    glm::vec3 impulse_{0.0f};           // impulses waiting for the next step
    glm::vec3 angularImpulse_{0.0f};
    glm::vec3 velocity_{0.0f};          // kept while not taking part
    glm::vec3 angularVelocity_{0.0f};
    PhysicsWorld* world_ = nullptr;     // set while taking part
    int slot_ = -1;                     // entry in that world
};

}  // namespace tp
