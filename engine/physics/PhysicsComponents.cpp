/*
 * Builds colliders and rigid bodies from JSON fields for the component registry. Each factory
 * checks that the fields are an object or null, creates the component, and uses its current
 * settings as the starting values, so absent fields keep their defaults. The readers then
 * overwrite those local values, and the setters run once the reads have succeeded. On a failure
 * the factory returns null with the error set, and the half-made component is freed with its
 * unique_ptr.
 */
#include "engine/physics/PhysicsComponents.h"

#include <cmath>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonFlag.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace tp {
namespace {

using Json = nlohmann::json;

// Each reader leaves `out` alone when the field is absent and returns false with the error set
// when it holds the wrong kind of value.

bool ReadBool(const Json& fields, const char* key, bool& out, std::string& error) {
    const auto it = fields.find(key);
    if (it == fields.end()) return true;
    const std::optional<bool> flag = JsonFlag(*it);
    if (!flag) {
        error = std::string("\"") + key + "\" must be true or false (or 1 or 0)";
        return false;
    }
    out = *flag;
    return true;
}

// The minimum itself passes only when minimumAllowed is set: with a minimum of 0, a drag of 0 is
// accepted but a mass of 0 is refused as not "above" it.
bool ReadNumber(const Json& fields, const char* key, float& out, float minimum, bool minimumAllowed,
                std::string& error) {
    const auto it = fields.find(key);
    if (it == fields.end()) return true;
    // NAN stands for a value of the wrong type, so the finite check below refuses it along with
    // numbers too large for a float.
    const float v = it->is_number() ? it->get<float>() : NAN;
    if (!std::isfinite(v) || v < minimum || (!minimumAllowed && v == minimum)) {
        error = std::string("\"") + key + "\" must be a number " + (minimumAllowed ? "of at least " : "above ") +
                std::to_string(minimum);
        return false;
    }
    out = v;
    return true;
}

bool ReadVec3(const Json& fields, const char* key, glm::vec3& out, bool nonNegative, std::string& error) {
    const auto it = fields.find(key);
    if (it == fields.end()) return true;
    bool ok = it->is_array() && it->size() == 3;
    glm::vec3 v(0.0f);
    // Stops at the first bad element. The result is gathered in v, so a failure at the third
    // number leaves out untouched.
    for (size_t i = 0; ok && i < 3; ++i) {
        const Json& e = (*it)[i];
        v[static_cast<int>(i)] = e.is_number() ? e.get<float>() : NAN;
        ok = std::isfinite(v[static_cast<int>(i)]) && (!nonNegative || v[static_cast<int>(i)] >= 0.0f);
    }
    if (!ok) {
        error = std::string("\"") + key + "\" must be an array of three " + (nonNegative ? "non-negative " : "") +
                "numbers";
        return false;
    }
    out = v;
    return true;
}

bool IsFieldObject(const Json& fields, const char* type, std::string& error) {
    // Null counts as no fields at all, so a component can be declared with its defaults.
    if (fields.is_object() || fields.is_null()) return true;
    error = std::string(type) + " fields must be an object";
    return false;
}

// The settings every collider shares.
bool ReadCollider(const Json& fields, Collider& c, std::string& error) {
    bool trigger = c.IsTrigger();
    glm::vec3 center = c.Center();
    float friction = c.Friction();
    float bounciness = c.Bounciness();
    // The chain stops at the first failure, so error names that field. Nothing has been set on the
    // collider by then.
    if (!ReadBool(fields, "isTrigger", trigger, error) || !ReadVec3(fields, "center", center, false, error) ||
        !ReadNumber(fields, "friction", friction, 0.0f, true, error) ||
        !ReadNumber(fields, "bounciness", bounciness, 0.0f, true, error))
        return false;
    // SetBounciness would quietly cap a larger value at 1; in data, 1.5 is reported as an error
    // instead.
    if (bounciness > 1.0f) {
        error = "\"bounciness\" must be between 0 and 1";
        return false;
    }
    // The collider has not entered a world yet, so these setters store values and trigger no
    // rebuild.
    c.SetTrigger(trigger);
    c.SetCenter(center);
    c.SetFriction(friction);
    c.SetBounciness(bounciness);
    return true;
}

std::unique_ptr<Component> MakeBox(const Json& fields, GameObject&, std::string& error) {
    if (!IsFieldObject(fields, "BoxCollider", error)) return nullptr;
    // Null becomes an empty object, in which every lookup finds nothing. The expression yields a
    // temporary, which the reference keeps alive to the end of the function.
    const Json& f = fields.is_null() ? Json::object() : fields;
    auto box = std::make_unique<BoxCollider>();
    glm::vec3 size = box->Size();
    if (!ReadVec3(f, "size", size, true, error) || !ReadCollider(f, *box, error)) return nullptr;
    box->SetSize(size);
    return box;
}

std::unique_ptr<Component> MakeSphere(const Json& fields, GameObject&, std::string& error) {
    if (!IsFieldObject(fields, "SphereCollider", error)) return nullptr;
    const Json& f = fields.is_null() ? Json::object() : fields;
    auto sphere = std::make_unique<SphereCollider>();
    float radius = sphere->Radius();
    if (!ReadNumber(f, "radius", radius, 0.0f, true, error) || !ReadCollider(f, *sphere, error)) return nullptr;
    sphere->SetRadius(radius);
    return sphere;
}

// Reads the mesh from the object itself, so the MeshRenderer must already be attached, with its
// mesh set, when this runs.
std::unique_ptr<Component> MakeMesh(const Json& fields, GameObject& object, std::string& error) {
    if (!IsFieldObject(fields, "MeshCollider", error)) return nullptr;
    const Json& f = fields.is_null() ? Json::object() : fields;
    const auto* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh || renderer->mesh->positions.empty()) {
        error = "MeshCollider on \"" + object.Name() + "\" needs a MeshRenderer with a mesh on its object";
        return nullptr;
    }
    auto mesh = std::make_unique<MeshCollider>();
    bool convex = mesh->IsConvex();
    if (!ReadBool(f, "convex", convex, error) || !ReadCollider(f, *mesh, error)) return nullptr;
    mesh->SetConvex(convex);
    // The mesh is shared with the renderer and becomes the collider's own, so giving the renderer
    // another mesh later does not change the collision shape.
    mesh->SetMesh(renderer->mesh);
    return mesh;
}

std::unique_ptr<Component> MakeBody(const Json& fields, GameObject&, std::string& error) {
    if (!IsFieldObject(fields, "RigidBody", error)) return nullptr;
    const Json& f = fields.is_null() ? Json::object() : fields;
    auto body = std::make_unique<RigidBody>();
    float mass = body->Mass();
    float drag = body->Drag();
    float angularDrag = body->AngularDrag();
    float maxAngularSpeed = body->MaxAngularSpeed();
    bool kinematic = body->IsKinematic();
    bool useGravity = body->UseGravity();
    // Mass must be above zero, because the body's response to forces divides by it; the drags and
    // the speed limit may be zero.
    if (!ReadNumber(f, "mass", mass, 0.0f, false, error) || !ReadNumber(f, "drag", drag, 0.0f, true, error) ||
        !ReadNumber(f, "angularDrag", angularDrag, 0.0f, true, error) ||
        !ReadNumber(f, "maxAngularSpeed", maxAngularSpeed, 0.0f, true, error) ||
        !ReadBool(f, "kinematic", kinematic, error) || !ReadBool(f, "useGravity", useGravity, error))
        return nullptr;
    body->SetMass(mass);
    body->SetDrag(drag);
    body->SetAngularDrag(angularDrag);
    body->SetMaxAngularSpeed(maxAngularSpeed);
    body->SetKinematic(kinematic);
    body->SetUseGravity(useGravity);
    return body;
}

}  // namespace

// The names are the keys under which templates declare these components, so changing one breaks
// the data that uses it.
void RegisterPhysicsComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register("BoxCollider", &MakeBox);
    registry.Register("SphereCollider", &MakeSphere);
    registry.Register("MeshCollider", &MakeMesh);
    registry.Register("RigidBody", &MakeBody);
}

}  // namespace tp
