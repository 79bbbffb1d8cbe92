// Physics components declared as data in templates: every field read, absent fields defaulted,
// malformed values refused with an error.
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/physics/PhysicsKit.h"

namespace tp::test {
namespace {

using nlohmann::json;

// Each test feeds JSON text to the component registry and checks either the resulting component's
// getters or the error text. Make wraps the call for the cases that should succeed, while the
// refusal test calls Create directly because null is the result it wants. Components are created
// against node, a template that stays out of the world, until the last test adds them to it and
// spawns a copy that physics can hit.
class PhysicsComponents : public PhysicsTest {
protected:
    // Create looks types up in a shared registry, so they must be registered before the first
    // Make. The fixture is built anew for every test, so registration has to bear being repeated
    // within one process.
    PhysicsComponents() { RegisterPhysicsComponents(); }

    // The owner handed to Create. What it already carries can matter: a MeshCollider needs its
    // MeshRenderer.
    std::unique_ptr<GameObject> node = GameObject::MakeTemplate("node");
    std::string error;

    // Returns null when the registry refuses, leaving the reason in error for the caller's
    // ASSERT_TRUE to print. Clearing error first keeps an earlier call's message out of that
    // output.
    template <class T>
    std::unique_ptr<T> Make(const std::string& type, const json& fields) {
        error.clear();
        std::unique_ptr<Component> c = ComponentRegistry::Instance().Create(type, fields, *node, error);
        if (!c) return nullptr;
        auto* typed = dynamic_cast<T*>(c.get());
        EXPECT_NE(typed, nullptr) << type;
        // c and typed point to the same object, so c must let go before the new unique_ptr takes
        // over, or it would be deleted twice.
        c.release();
        return std::unique_ptr<T>(typed);
    }
};

TEST_F(PhysicsComponents, ReadsEveryField) {
    auto box = Make<BoxCollider>("BoxCollider", json::parse(R"({"size": [1, 2, 3], "center": [0, 0.5, -1],
                                                                "isTrigger": true, "friction": 0.2, "bounciness": 0.7})"));
    ASSERT_TRUE(box) << error;
    EXPECT_EQ(box->Size(), glm::vec3(1, 2, 3));
    EXPECT_EQ(box->Center(), glm::vec3(0, 0.5f, -1));
    EXPECT_TRUE(box->IsTrigger());
    // 0.2 has no exact binary form, hence the tolerant comparison; values such as 0.25 and 2.5 are
    // exact and use EXPECT_EQ.
    EXPECT_FLOAT_EQ(box->Friction(), 0.2f);
    EXPECT_FLOAT_EQ(box->Bounciness(), 0.7f);

    auto sphere = Make<SphereCollider>("SphereCollider", json::parse(R"({"radius": 0.25, "center": [1, 0, 0]})"));
    ASSERT_TRUE(sphere) << error;
    EXPECT_EQ(sphere->Radius(), 0.25f);
    EXPECT_EQ(sphere->Center(), glm::vec3(1, 0, 0));
    EXPECT_FALSE(sphere->IsTrigger());

    // As Blender writes a custom property's booleans when it saves the toy again.
    auto resaved = Make<BoxCollider>("BoxCollider", json::parse(R"({"isTrigger": 1})"));
    ASSERT_TRUE(resaved) << error;
    EXPECT_TRUE(resaved->IsTrigger());
    auto rigid = Make<RigidBody>("RigidBody", json::parse(R"({"kinematic": 1})"));
    ASSERT_TRUE(rigid) << error;
    EXPECT_TRUE(rigid->IsKinematic());

    // Mass, kinematic, useGravity and both drags differ from the defaults checked in the next
    // test, so a field that was skipped would show.
    auto body = Make<RigidBody>("RigidBody", json::parse(R"({"mass": 2.5, "kinematic": true, "useGravity": false,
                                                            "drag": 0.3, "angularDrag": 0.4, "maxAngularSpeed": 20})"));
    ASSERT_TRUE(body) << error;
    EXPECT_EQ(body->Mass(), 2.5f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FLOAT_EQ(body->Drag(), 0.3f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.4f);
    EXPECT_EQ(body->MaxAngularSpeed(), 20.0f);
}

TEST_F(PhysicsComponents, AbsentFieldsKeepTheDefaults) {
    // An empty object and a JSON null both count as no fields given; an array, by contrast, is
    // refused below.
    for (const json& fields : {json::object(), json()}) {
        auto box = Make<BoxCollider>("BoxCollider", fields);
        ASSERT_TRUE(box) << error;
        EXPECT_EQ(box->Size(), glm::vec3(1.0f));
        EXPECT_EQ(box->Center(), glm::vec3(0.0f));
        EXPECT_FALSE(box->IsTrigger());
        auto body = Make<RigidBody>("RigidBody", fields);
        ASSERT_TRUE(body) << error;
        EXPECT_EQ(body->Mass(), 1.0f);
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_TRUE(body->UseGravity());
        EXPECT_EQ(body->Drag(), 0.0f);
        EXPECT_FLOAT_EQ(body->AngularDrag(), 0.05f);
    }
}

TEST_F(PhysicsComponents, MalformedValuesAreRefusedWithTheirField) {
    struct Case {
        const char* type;
        const char* fields;
        // The field name is matched with its quotes, so a stray use of the word in the message
        // does not pass.
        const char* errorMentions;
    };
    // Covers wrong length, wrong type and out of range. Mass must be above zero, whereas drag may
    // be zero, its default. The MeshCollider row fails because node has no MeshRenderer here.
    const Case cases[] = {
        {"BoxCollider", R"({"size": [1, 2]})", "\"size\""},
        {"BoxCollider", R"({"size": [1, -2, 3]})", "\"size\""},
        {"BoxCollider", R"({"size": "big"})", "\"size\""},
        {"BoxCollider", R"({"center": [0, "up", 0]})", "\"center\""},
        {"BoxCollider", R"({"isTrigger": 2})", "\"isTrigger\""},  // 1 and 0 are Blender's true and false
        {"BoxCollider", R"({"isTrigger": "1"})", "\"isTrigger\""},
        {"BoxCollider", R"({"bounciness": 2})", "\"bounciness\""},
        {"BoxCollider", R"([1, 2, 3])", "object"},
        {"SphereCollider", R"({"radius": -1})", "\"radius\""},
        {"SphereCollider", R"({"radius": null})", "\"radius\""},
        {"SphereCollider", R"({"friction": -0.5})", "\"friction\""},
        {"RigidBody", R"({"mass": 0})", "\"mass\""},
        {"RigidBody", R"({"mass": "heavy"})", "\"mass\""},
        {"RigidBody", R"({"kinematic": "yes"})", "\"kinematic\""},
        {"RigidBody", R"({"drag": -1})", "\"drag\""},
        {"MeshCollider", R"({"convex": true})", "MeshRenderer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.fields);
        // Without this, a message left by the previous case could satisfy the search.
        error.clear();
        EXPECT_EQ(ComponentRegistry::Instance().Create(c.type, json::parse(c.fields), *node, error), nullptr);
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
    }
}

TEST_F(PhysicsComponents, MeshColliderTakesTheRenderersMesh) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->submeshes = {{0, 1, 2}};
    // The renderer must be on node before the collider is created, since that is where the mesh
    // comes from.
    node->AddComponent<MeshRenderer>().mesh = mesh;
    auto collider = Make<MeshCollider>("MeshCollider", json::parse(R"({"convex": true, "isTrigger": true})"));
    ASSERT_TRUE(collider) << error;
    // Compares shared pointers, so the collider must hold the very same mesh, not an equal copy.
    EXPECT_EQ(collider->GetMesh(), mesh);
    EXPECT_TRUE(collider->IsConvex());
    EXPECT_TRUE(collider->IsTrigger());
}

TEST_F(PhysicsComponents, DeclaredComponentsWorkOnceSpawned) {
    // A template built from data, as the model importer does, then copied into the world.
    node->AddComponent(Make<RigidBody>("RigidBody", json::parse(R"({"mass": 2, "useGravity": false})")));
    node->AddComponent(Make<BoxCollider>("BoxCollider", json::parse(R"({"size": [2, 2, 2]})")));
    GameObject& copy = Spawn(*node, {0, 0, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "node");
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    // The box is 2 deep and centred at z = 5, so its near face is at 5 - 1 = 4.
    EXPECT_NEAR(hit.distance, 4.0f, 2e-3f);
    // The collider must be tied to the copy's own body, not the template's.
    EXPECT_EQ(hit.collider->AttachedBody(), copy.GetComponent<RigidBody>());
    // Ten steps of 0.02 make 0.2 seconds, enough for gravity to show as a drop in y.
    Frames(10);
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(0, 0, 5));  // no gravity, as declared
}

}  // namespace
}  // namespace tp::test
