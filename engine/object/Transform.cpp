/*
 * Keeps position, rotation and scale relative to the parent and derives world values on demand.
 * Local values are the source of truth: setters store them and call MarkDirty, which reaches down
 * the tree, while LocalToWorld rebuilds its cached matrix by walking up. World-space setters
 * convert into the parent's space and then go through the local ones.
 */
#include "engine/object/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/object/GameObject.h"

namespace tp {
namespace {

// One counter serves all transforms, so no two changes share a number; 0 means never marked.
uint64_t NextVersion() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

glm::quat Transform::FromEuler(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, giving z, then x, then y. ToEuler depends on this order.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(glm::quat q) {
    // Inverse of FromEuler: R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; element (row 1, col 2) = -sin(x)
    const float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold z into y
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With x at 90 degrees, y and z turn about the same axis and only their difference
        // survives: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        // Wraps into 0 to 360, so -90 becomes 270. The next line turns rounding noise such as
        // 359.9999 into 0.
        if (deg[i] < 0) deg[i] += 360.0f;
        if (deg[i] >= 359.9995f) deg[i] = 0.0f;
    }
    return deg;
}

Transform* Transform::Parent() const {
    GameObject* p = owner_->Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::MarkDirty() {
    dirty_ = true;
    version_ = NextVersion();
    // Descends even when this transform was dirty already, since each descendant's version must
    // change on every move.
    for (size_t i = 0; i < owner_->ChildCount(); ++i) owner_->Child(i)->GetTransform().MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(rotation_); }

void Transform::SetLocalPosition(glm::vec3 p) {
    position_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat q) {
    // Keeps rotation_ at unit length, so repeated Rotate calls don't build up rounding drift.
    rotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
    scale_ = s;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

void Transform::SetLocal(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    position_ = position;
    rotation_ = glm::normalize(rotation);
    scale_ = scale;
    MarkDirty();
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position_);
    m *= glm::mat4_cast(rotation_);
    return glm::scale(m, scale_);
}

// A parent at x = 10 with scale 2 puts a child with local x = 1 at world x = 12.
const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        const Transform* parent = Parent();
        world_ = parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * rotation_ : rotation_;
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }

glm::vec3 Transform::WorldScale() const {
    const Transform* parent = Parent();
    return parent ? parent->WorldScale() * scale_ : scale_;
}

void Transform::SetPosition(glm::vec3 p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->ToLocalPoint(p) : p);
}

void Transform::SetRotation(glm::quat q) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }

void Transform::Translate(glm::vec3 delta, bool inLocalSpace) {
    SetPosition(Position() + (inLocalSpace ? Rotation() * delta : delta));
}

void Transform::Rotate(glm::vec3 axis, float degrees, bool aboutLocalAxis) {
    const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (aboutLocalAxis) {
        // Multiplying on the right turns about the object's own axis; the other branch multiplies
        // on the left for a world axis. The axis must not be zero, as it gets normalised.
        SetLocalRotation(rotation_ * r);
    } else {
        SetRotation(r * Rotation());
    }
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    const glm::vec3 dir = target - Position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

glm::vec3 Transform::ToWorldPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::ToLocalPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace tp
