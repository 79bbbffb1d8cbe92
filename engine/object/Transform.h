#pragma once
// Position, rotation and scale of an object relative to its parent.
//
// World axes are left-handed: x to the right, y up, z away from the viewer. Forward() is the
// object's +z. Euler angles are in degrees, applied z first, then x, then y.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/fwd.h"

namespace tp {

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Local space
    glm::vec3 LocalPosition() const { return position_; }
    glm::quat LocalRotation() const { return rotation_; }
    glm::vec3 LocalScale() const { return scale_; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat q);
    void SetLocalScale(glm::vec3 s);
    void SetLocalScale(float s) { SetLocalScale(glm::vec3(s)); }
    void SetLocalEulerAngles(glm::vec3 degrees);
    void SetLocal(glm::vec3 position, glm::quat rotation, glm::vec3 scale);

    // World space
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    glm::vec3 WorldScale() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat q);
    void SetEulerAngles(glm::vec3 degrees);

    // Directions of the object's own axes in world space
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

    // Motion
    void Translate(glm::vec3 delta, bool inLocalSpace = false);
    void Rotate(glm::vec3 axis, float degrees, bool aboutLocalAxis = true);
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

    // Spaces
    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::mat4 LocalMatrix() const;
    glm::vec3 ToWorldPoint(glm::vec3 local) const;
    glm::vec3 ToLocalPoint(glm::vec3 world) const;
    glm::vec3 ToWorldDirection(glm::vec3 local) const { return Rotation() * local; }
    glm::vec3 ToLocalDirection(glm::vec3 world) const { return glm::inverse(Rotation()) * world; }

    // Hierarchy shortcuts
    GameObject& Owner() const { return *owner_; }
    Transform* Parent() const;

    // Changes whenever this transform or an ancestor moves; lets colliders and renderers
    // skip work for what did not move.
    uint64_t Version() const { return version_; }

    // Euler helpers (degrees, z then x then y)
    static glm::quat FromEuler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat q);

private:
    friend class GameObject;
    void MarkDirty();

    GameObject* owner_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
};

}  // namespace tp
