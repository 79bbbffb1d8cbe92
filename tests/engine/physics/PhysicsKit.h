#pragma once
// A small world for physics tests: an engine with physics, one fixed step per frame, helpers that
// build boxes, spheres and bodies (positions in the parent's space), and a listener that writes
// every contact report to a journal.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace tp::test {

using Journal = std::vector<std::string>;

// Notes "<own object> <report> <other object>" for each report it hears.
class Listener : public Cloneable<Listener>, public ContactHandler {
public:
    explicit Listener(Journal* journal = nullptr) : journal_(journal) {}

    void OnTriggerEnter(Collider& other) override { Note("enter", other, onEnter); }
    void OnTriggerStay(Collider& other) override { Note("stay", other, onStay); }
    void OnTriggerExit(Collider& other) override { Note("exit", other, onExit); }
    void OnCollisionEnter(Collider& other) override { Note("hit", other, onEnter); }
    void OnCollisionExit(Collider& other) override { Note("part", other, onExit); }

    std::function<void(Collider&)> onEnter;  // run after the note
    std::function<void(Collider&)> onStay;
    std::function<void(Collider&)> onExit;

private:
    void Note(const char* what, Collider& other, const std::function<void(Collider&)>& then) {
        if (journal_) journal_->push_back(Owner().Name() + " " + what + " " + other.Owner().Name());
        if (then) then(other);
    }
    Journal* journal_ = nullptr;
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // a frame of one fixed step

    Journal journal;  // outlives the engine, whose teardown still reports exits
    Engine engine;
    PhysicsWorld& physics = engine.Emplace<PhysicsWorld>();
    World& world = engine.GetWorld();

    PhysicsTest() { Log::SetEcho(false); }
    ~PhysicsTest() override { Log::SetEcho(true); }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kStep);
    }

    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                    bool trigger = false, GameObject* parent = nullptr) {
        GameObject& o = parent ? parent->AddChild(name) : world.CreateRoot(name);
        o.GetTransform().SetLocalPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return o;
    }

    GameObject& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f, GameObject* parent = nullptr) {
        GameObject& o = parent ? parent->AddChild(name) : world.CreateRoot(name);
        o.GetTransform().SetLocalPosition(position);
        o.AddComponent<SphereCollider>().SetRadius(radius);
        return o;
    }

    static RigidBody& Body(GameObject& o, bool kinematic = false, float mass = 1.0f) {
        auto& body = o.AddComponent<RigidBody>();
        body.SetKinematic(kinematic);
        body.SetMass(mass);
        return body;
    }

    // Casts and returns the name of what was hit, or "" for nothing.
    std::string HitName(glm::vec3 origin, glm::vec3 direction, uint32_t mask = kAllLayers, bool triggers = true) {
        RaycastHit hit;
        if (!physics.Raycast(Ray{origin, direction}, hit, std::numeric_limits<float>::infinity(), mask, triggers))
            return "";
        return hit.collider->Owner().Name();
    }
};

}  // namespace tp::test
