#pragma once
// The physics of the game over Bullet: rigid bodies, static and trigger colliders, raycasts with
// layer masks, and the contact reports of each fixed step (see ContactHandler).
//
// Each fixed step (0.02 s): colliders and kinematic bodies that game code or tweens moved are
// brought to their transforms, forces are applied, Bullet steps, dynamic bodies write their pose
// back to their transforms, then trigger and collision reports are delivered. Raycasts first
// bring moved colliders up to date, so a ray sees what was moved this frame. Bullet's world is
// made when the first collider or body joins: a menu that has none costs nothing.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>
#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/render/Camera.h"

namespace tp {

class Collider;
class RigidBody;

struct RaycastHit {
    Collider* collider = nullptr;  // valid for the current call only; keep a Ref past it
    glm::vec3 point{0.0f};         // world space
    glm::vec3 normal{0.0f};        // unit surface normal at the point, facing the ray
    float distance = 0.0f;         // from the ray's origin
};

constexpr uint32_t kAllLayers = 0xffffffffu;

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();  // takes in the colliders and bodies already enabled in the current engine
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();  // the current engine's, or null

    // Queries. The nearest hit of an enabled collider on a layer in layerMask; an unlimited
    // distance works. RaycastAll fills hits nearest first and returns their count.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                      float maxDistance = std::numeric_limits<float>::infinity(), uint32_t layerMask = kAllLayers,
                      bool hitTriggers = true);

    // Settings
    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);

    // Counts
    size_t ColliderCount() const;   // colliders taking part now
    size_t BodyCount() const;       // rigid bodies taking part now
    long long StepCount() const;    // fixed steps run so far

    // Frame loop
    void OnFixedStep(float dt) override;

private:
    friend class Collider;
    friend class RigidBody;
    struct Impl;

    // For colliders and bodies, as they are enabled, change and are disabled
    void Enter(Collider& collider);
    void Leave(Collider& collider);
    void Refresh(Collider& collider);  // shape, trigger flag or surface changed
    void Drop(Collider& collider);     // leaves without reports: the collider is being freed
    RigidBody* BodyOf(const Collider& collider) const;
    void Enter(RigidBody& body);
    void Leave(RigidBody& body);
    void Refresh(RigidBody& body);     // mass, kind, drag or gravity changed
    glm::vec3 Velocity(const RigidBody& body, bool angular) const;
    void SetVelocity(const RigidBody& body, glm::vec3 velocity, bool angular);
    bool IsSleeping(const RigidBody& body) const;
    void WakeUp(const RigidBody& body);

    Impl& Live();                      // Bullet's world, made on first need

    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    long long steps_ = 0;
};

}  // namespace tp
