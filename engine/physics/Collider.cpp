/*
 * Stores the shape and surface settings of box, sphere and mesh colliders and passes changes on to
 * the physics world. Enabling a collider enters it into the current world, which sets world_;
 * disabling takes it out again. Setters store their value and call ShapeChanged, which merely
 * marks the collider, so several changes before a step cost one rebuild. At its next sync the
 * world calls BuildShape with the world scale, and the builder makes the real shape.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Checks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace tp {
namespace {

using physics::Finite;
using physics::Refused;

}  // namespace

// --- Collider ------------------------------------------------------------------------------------

Collider::Collider(const Collider& other)
    : Component(other),
      center_(other.center_),
      friction_(other.friction_),
      bounciness_(other.bounciness_),
      isTrigger_(other.isTrigger_) {}

// Drop, unlike the Leave of OnDisabled, forgets the contact pairs without queuing exits, since no
// handler may be given a collider that is being destroyed.
Collider::~Collider() {
    if (world_) world_->Drop(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(glm::vec3 localOffset) {
    if (!Finite(localOffset)) return Refused("collider centre");
    center_ = localOffset;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0.0f) return Refused("friction");
    friction_ = friction;
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness) || bounciness < 0.0f) return Refused("bounciness");
    // Values above 1 are capped, not refused: 3 is stored as 1, while -0.5 is refused and leaves
    // the old value.
    bounciness_ = std::min(bounciness, 1.0f);
    ShapeChanged();
}

int Collider::Layer() const { return HasOwner() ? Owner().Layer() : 0; }

RigidBody* Collider::AttachedBody() const { return world_ ? world_->BodyOf(*this) : nullptr; }

void Collider::OnEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Enter(*this);
    } else if (Log::FirstTime("physics-missing")) {
        Log::Warn("a collider was enabled but the engine has no PhysicsWorld; it takes no part");
    }
}

void Collider::OnDisabled() {
    // world_ is null when no PhysicsWorld existed at enable time, or when the world went first and
    // cleared it.
    if (world_) world_->Leave(*this);
}

void Collider::ShapeChanged() {
    if (world_) world_->Refresh(*this);
}

// --- Box, sphere, mesh ---------------------------------------------------------------------------

void BoxCollider::SetSize(glm::vec3 size) {
    if (!Finite(size)) return Refused("box size");
    size_ = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::BuildShape(ShapeBuilder& builder, glm::vec3 scale) const {
    // The builder takes half extents: size (2, 1, 1) at scale (3, 1, -1) gives (3, 0.5, 0.5).
    builder.Box(0.5f * size_ * glm::abs(scale));
}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) return Refused("sphere radius");
    radius_ = std::abs(radius);
    ShapeChanged();
}

void SphereCollider::BuildShape(ShapeBuilder& builder, glm::vec3 scale) const {
    const glm::vec3 s = glm::abs(scale);
    // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 2, 3)
    // gives 1.5.
    builder.Sphere(radius_ * std::max({s.x, s.y, s.z}));
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    ShapeChanged();
}

const Mesh* MeshCollider::ShapeMesh() const {
    if (mesh_ && !mesh_->positions.empty()) return mesh_.get();
    if (!HasOwner()) return nullptr;
    const auto* renderer = Owner().GetComponent<MeshRenderer>();
    return renderer && renderer->mesh && !renderer->mesh->positions.empty() ? renderer->mesh.get() : nullptr;
}

void MeshCollider::BuildShape(ShapeBuilder& builder, glm::vec3 scale) const {
    const Mesh* mesh = ShapeMesh();
    // With no call to the builder the slot stays without a shape; the world then warns and leaves
    // the collider out.
    if (!mesh) return;
    std::vector<glm::vec3> points(mesh->positions.size());
    std::transform(mesh->positions.begin(), mesh->positions.end(), points.begin(),
                   [scale](glm::vec3 p) { return p * scale; });
    if (convex_) {
        builder.ConvexHull(points);
        return;
    }
    std::vector<uint32_t> indices;
    // Submeshes index the same vertex array, so their lists are joined without offsets.
    for (const auto& submesh : mesh->submeshes) indices.insert(indices.end(), submesh.begin(), submesh.end());
    if (mesh->submeshes.empty())  // a bare triangle list
        for (uint32_t i = 0; i < points.size(); ++i) indices.push_back(i);
    builder.TriangleMesh(points, indices);
}

}  // namespace tp
