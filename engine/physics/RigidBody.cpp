/*
 * Holds a body's settings and motion and passes changes on to the physics world while the body
 * takes part in one. world_ decides the path: when it is set, setters reach the world through
 * Refresh, SetVelocity or WakeUp, and velocities are read back from it; when it is null, the
 * fields here are the only state. Forces and impulses just add up in their fields and are not
 * applied here.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Checks.h"
#include "engine/physics/PhysicsWorld.h"

namespace tp {
namespace {

using physics::Finite;
using physics::Refused;

}  // namespace

// World, slot, velocities and pending forces keep their defaults, so copying a body that takes
// part never shares its entry in the world.
RigidBody::RigidBody(const RigidBody& other)
    : Cloneable<RigidBody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      maxAngularSpeed_(other.maxAngularSpeed_) {}

// A body freed while still taking part must leave first, or the world would be left with a pointer
// to freed memory.
RigidBody::~RigidBody() {
    if (world_) world_->Leave(*this);
}

void RigidBody::SetMass(float kilograms) {
    // The finite test is needed for NaN, which passes a plain comparison with zero. Zero is
    // refused as well, because Bullet reads zero mass as a static body.
    if (!std::isfinite(kilograms) || kilograms <= 0.0f) return Refused("mass");
    mass_ = kilograms;
    Changed();
}

void RigidBody::SetDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0.0f) return Refused("drag");
    drag_ = perSecond;
    Changed();
}

void RigidBody::SetAngularDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0.0f) return Refused("angular drag");
    angularDrag_ = perSecond;
    Changed();
}

void RigidBody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    Changed();
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    Changed();
}

void RigidBody::SetMaxAngularSpeed(float radiansPerSecond) {
    if (!std::isfinite(radiansPerSecond) || radiansPerSecond < 0.0f) return Refused("angular speed limit");
    maxAngularSpeed_ = radiansPerSecond;
}

glm::vec3 RigidBody::Velocity() const { return world_ ? world_->Velocity(*this, false) : velocity_; }

glm::vec3 RigidBody::AngularVelocity() const { return world_ ? world_->Velocity(*this, true) : angularVelocity_; }

void RigidBody::SetVelocity(glm::vec3 velocity) {
    if (!Finite(velocity)) return Refused("velocity");
    // Stored even while in a world, though Velocity then answers from the world and not from this
    // field.
    velocity_ = velocity;
    if (world_) world_->SetVelocity(*this, velocity, false);
}

void RigidBody::SetAngularVelocity(glm::vec3 angularVelocity) {
    if (!Finite(angularVelocity)) return Refused("angular velocity");
    angularVelocity_ = angularVelocity;
    if (world_) world_->SetVelocity(*this, angularVelocity, true);
}

void RigidBody::AddForce(glm::vec3 force, ForceKind kind) {
    if (!Finite(force)) return Refused("force");
    (kind == ForceKind::Continuous ? force_ : impulse_) += force;
    // A sleeping body is not moved by the step, so the new force has to wake it.
    WakeUp();
}

void RigidBody::AddTorque(glm::vec3 torque, ForceKind kind) {
    if (!Finite(torque)) return Refused("torque");
    (kind == ForceKind::Continuous ? torque_ : angularImpulse_) += torque;
    WakeUp();
}

bool RigidBody::IsSleeping() const { return world_ ? world_->IsSleeping(*this) : true; }

void RigidBody::WakeUp() {
    if (world_) world_->WakeUp(*this);
}

void RigidBody::OnEnabled() {
    // Without a world, world_ stays null and the warning appears once, not per body.
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Enter(*this);
    } else if (Log::FirstTime("physics-missing-body")) {
        Log::Warn("a rigid body was enabled but the engine has no PhysicsWorld; it does not move");
    }
}

void RigidBody::OnDisabled() {
    if (world_) world_->Leave(*this);
}

void RigidBody::Changed() {
    if (world_) world_->Refresh(*this);
}

}  // namespace tp
