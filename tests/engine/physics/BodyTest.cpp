// Rigid bodies: gravity and the fixed step, forces and impulses, drag, the die thrown as the Ludo
// die is and coming to rest, reading its face through a floor trigger, compound bodies, sleep,
// kinematic bodies, and copies made by Spawn.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsKit.h"

namespace tp::test {
namespace {

using Bodies = PhysicsTest;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Bodies, FallsUnderGravityAtTheFixedStep) {
    GameObject& ball = Ball("ball", {0, 10, 0});
    RigidBody& body = Body(ball);
    GameObject& floating = Ball("floating", {5, 10, 0});
    Body(floating).SetUseGravity(false);
    Frames(50);
    // Semi-implicit Euler: after n steps of dt the drop is g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating.GetTransform().Position(), glm::vec3(5, 10, 0));
    EXPECT_EQ(physics.StepCount(), 50);
    EXPECT_EQ(physics.Gravity(), glm::vec3(0, -9.81f, 0));
}

TEST_F(Bodies, AWorldWithoutBodiesStepsAndKeepsItsGravityForTheFirstToCome) {
    // A menu with no physics at all: nothing to hit, steps still counted, gravity set ahead.
    Frames(5);
    EXPECT_EQ(physics.StepCount(), 5);
    EXPECT_EQ(physics.ColliderCount(), 0u);
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit));
    physics.SetGravity({0, -2, 0});
    EXPECT_EQ(physics.Gravity(), glm::vec3(0, -2, 0));

    GameObject& ball = Ball("ball", {0, 10, 0});
    RigidBody& body = Body(ball);
    Frames(50);
    EXPECT_NEAR(body.Velocity().y, -2.0f, 1e-3f);
    EXPECT_EQ(physics.StepCount(), 55);
    EXPECT_TRUE(physics.Raycast(Ray{{0, 20, 0}, {0, -1, 0}}, hit));
}

TEST_F(Bodies, ForcesActForOneStepAndImpulsesAtOnce) {
    // A unit cube of 2 kg: inertia 1/3 about each axis.
    struct Case {
        const char* name;
        glm::vec3 force, torque;
        ForceKind kind;
        int times;
        glm::vec3 velocity, spin;
    };
    const Case cases[] = {
        {"continuous force", {10, 0, 0}, {0, 0, 0}, ForceKind::Continuous, 1, {0.1f, 0, 0}, {0, 0, 0}},
        {"forces add up", {10, 0, 0}, {0, 0, 0}, ForceKind::Continuous, 3, {0.3f, 0, 0}, {0, 0, 0}},
        {"impulse", {0, 10, 0}, {0, 0, 0}, ForceKind::Impulse, 1, {0, 5, 0}, {0, 0, 0}},
        {"continuous torque", {0, 0, 0}, {0, 5, 0}, ForceKind::Continuous, 1, {0, 0, 0}, {0, 0.3f, 0}},
        {"angular impulse", {0, 0, 0}, {0, 0, 1}, ForceKind::Impulse, 1, {0, 0, 0}, {0, 0, 3}},
        {"spin capped at 7 rad/s", {0, 0, 0}, {1e9f, 0, 1e9f}, ForceKind::Continuous, 1, {0, 0, 0},
         {7 / std::sqrt(2.0f), 0, 7 / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& cube = Box(c.name, {0, 0, 0});
        RigidBody& body = Body(cube, false, 2.0f);
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        Frames();
        for (int i = 0; i < c.times; ++i) {
            body.AddForce(c.force, c.kind);
            body.AddTorque(c.torque, c.kind);
        }
        Frames();
        ExpectNear(body.Velocity(), c.velocity, 1e-4f);
        ExpectNear(body.AngularVelocity(), c.spin, 1e-3f);
        Frames();  // nothing more is added
        ExpectNear(body.Velocity(), c.velocity, 1e-4f);
        Destroy(cube);
        Frames();
    }
}

TEST_F(Bodies, DragSlowsByItsRatePerStep) {
    GameObject& ball = Ball("ball", {0, 0, 0});
    RigidBody& body = Body(ball);
    body.SetUseGravity(false);
    body.SetDrag(1.0f);
    body.SetVelocity({1, 0, 0});
    Frames();
    EXPECT_NEAR(body.Velocity().x, 1.0f / 1.02f, 1e-4f);
    Frames(49);
    EXPECT_NEAR(body.Velocity().x, std::pow(1.0f / 1.02f, 50.0f), 1e-3f);
}

// The Ludo arena: a floor whose top is at y = -1, four walls, and a thin trigger lying on the floor.
class Dice : public PhysicsTest {
protected:
    void SetUp() override {
        Box("floor", {0, -1.5f, 0}, {8, 1, 8});
        Box("wall +x", {3, 1, 0}, {1, 6, 8});
        Box("wall -x", {-3, 1, 0}, {1, 6, 8});
        Box("wall +z", {0, 1, 3}, {8, 6, 1});
        Box("wall -z", {0, 1, -3}, {8, 6, 1});
    }

    // A unit die with a trigger marker inside each face, named "Face n" (opposite faces sum to 7).
    GameObject& MakeDie() {
        GameObject& die = Box("die", {0, 0, 0});
        RigidBody& body = Body(die);
        body.SetDrag(0.1f);
        body.SetAngularDrag(0.1f);
        die.GetComponent<BoxCollider>()->SetBounciness(0.2f);
        for (int n = 1; n <= 6; ++n) Box("Face " + std::to_string(n), FaceNormal(n) * 0.45f, glm::vec3(0.1f), true, &die);
        return die;
    }
    static glm::vec3 FaceNormal(int n) {
        const glm::vec3 normals[] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}};
        return normals[n - 1];
    }
    // The throw of the game's die: at the origin, turned by b about z, pushed up, spun hard.
    static void Throw(GameObject& die, Random& random) {
        const int a = random.Range(5000000, 900000000);
        const int b = random.Range(-180, 181);
        die.GetTransform().SetPosition({0, 0, 0});
        die.GetTransform().SetEulerAngles({0, 0, static_cast<float>(b)});
        RigidBody& body = *die.GetComponent<RigidBody>();
        body.AddForce({0, 200, 0});
        body.AddTorque({10.0f * static_cast<float>(a), 2.0f, 10.0f * static_cast<float>(a)});
    }
    // Frames until the die sleeps; the simulated seconds it took, or -1.
    float SettleSeconds(RigidBody& body, float limit) {
        for (int frame = 1; frame * kStep <= limit; ++frame) {
            Frames();
            if (body.IsSleeping()) return static_cast<float>(frame) * kStep;
        }
        return -1.0f;
    }
};

TEST_F(Dice, ThrownDieSettlesAsleepOnAFaceWithinSeconds) {
    for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        GameObject& die = MakeDie();
        RigidBody& body = *die.GetComponent<RigidBody>();
        Random random(seed);
        Frames();
        Throw(die, random);
        Frames();
        EXPECT_GT(body.Velocity().y, 2.0f);  // the push went up
        EXPECT_NEAR(glm::length(body.AngularVelocity()), 7.0f, 0.5f);
        const float seconds = SettleSeconds(body, 6.0f);
        EXPECT_GT(seconds, 0.5f);
        EXPECT_LT(seconds, 5.0f);
        const Transform& t = die.GetTransform();
        EXPECT_NEAR(t.Position().y, -0.5f, 0.03f);
        EXPECT_LT(std::abs(t.Position().x), 2.5f);
        EXPECT_LT(std::abs(t.Position().z), 2.5f);
        float upright = 0.0f;  // how well some face looks straight up
        for (int n = 1; n <= 6; ++n) upright = std::max(upright, glm::dot(t.ToWorldDirection(FaceNormal(n)), {0, 1, 0}));
        EXPECT_GT(upright, 0.999f);
        EXPECT_LT(glm::length(body.Velocity()), 1e-3f);
        Destroy(die);
        Frames();
    }
}

TEST_F(Dice, FloorTriggerReadsTheFaceOfTheSleepingDie) {
    // The floor trigger hears its stay reports every step; once the die sleeps the marker inside
    // it names the face on the floor, and the value on top is 7 minus that face.
    GameObject& reader = Box("reader", {0, -1, 0}, {8, 0.2f, 8}, true);
    reader.AddComponent<Listener>(&journal);
    GameObject& die = MakeDie();
    RigidBody& body = *die.GetComponent<RigidBody>();
    Random random(42);
    int reading = 0;
    int readings = 0;
    reader.GetComponent<Listener>()->onStay = [&](Collider& other) {
        const std::string& name = other.Owner().Name();
        if (!body.IsSleeping() || reading != 0 || name.rfind("Face ", 0) != 0) return;
        reading = 7 - std::stoi(name.substr(name.find(' ') + 1));
        ++readings;
    };
    Frames();
    Throw(die, random);
    ASSERT_GT(SettleSeconds(body, 6.0f), 0.0f);
    Frames(3);  // stays go on while it sleeps
    ASSERT_EQ(readings, 1);
    int onFloor = 0;
    for (int n = 1; n <= 6; ++n)
        if (glm::dot(die.GetTransform().ToWorldDirection(FaceNormal(n)), {0, -1, 0}) > 0.99f) onFloor = n;
    EXPECT_EQ(reading, 7 - onFloor);
    EXPECT_GE(reading, 1);
    EXPECT_LE(reading, 6);
    // Only the lowest marker is inside the trigger.
    EXPECT_EQ(journal.back(), "reader stay Face " + std::to_string(onFloor));
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(Bodies, ChildCollidersFormOneCompoundWithTheNearestBody) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& raft = world.CreateRoot("raft");
    raft.GetTransform().SetPosition({0, 2, 0});
    RigidBody& body = Body(raft);
    GameObject& left = Box("left", {-1, 0, 0}, glm::vec3(1.0f), false, &raft);
    GameObject& right = Box("right", {1, 0, 0}, glm::vec3(1.0f), false, &raft);
    // A flag above the raft with a kinematic body of its own: not part of the raft, carried by it.
    GameObject& flag = Box("flag", {0, 3, 0}, glm::vec3(0.5f), false, &raft);
    RigidBody& flagBody = Body(flag, true);
    Frames(150);
    EXPECT_EQ(physics.BodyCount(), 2u);
    EXPECT_EQ(left.GetComponent<BoxCollider>()->AttachedBody(), &body);
    EXPECT_EQ(right.GetComponent<BoxCollider>()->AttachedBody(), &body);
    EXPECT_EQ(flag.GetComponent<BoxCollider>()->AttachedBody(), &flagBody);
    // The raft rests level on both boxes, its children moving with it.
    const glm::vec3 at = raft.GetTransform().Position();
    EXPECT_NEAR(at.y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::dot(raft.GetTransform().Up(), {0, 1, 0}), 1.0f, 1e-3f);
    EXPECT_NEAR(left.GetTransform().Position().x, at.x - 1.0f, 1e-3f);
    EXPECT_EQ(HitName({at.x - 1, 0.5f, -5}, {0, 0, 1}), "left");
    EXPECT_EQ(HitName({at.x + 1, 0.5f, -5}, {0, 0, 1}), "right");
    EXPECT_EQ(HitName({at.x, 0.5f, -5}, {0, 0, 1}), "");  // the gap between them
    EXPECT_EQ(HitName({at.x, 3.5f, -5}, {0, 0, 1}), "flag");
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(Bodies, ColliderMovedUnderABodyJoinsIt) {
    GameObject& crate = world.CreateRoot("crate");
    crate.GetTransform().SetPosition({0, 10, 0});
    RigidBody& body = Body(crate);
    body.SetUseGravity(false);
    GameObject& lid = Box("lid", {3, 0, 0});
    Frames();
    EXPECT_EQ(lid.GetComponent<BoxCollider>()->AttachedBody(), nullptr);
    lid.SetParent(&crate, false);
    Frames();
    EXPECT_EQ(lid.GetComponent<BoxCollider>()->AttachedBody(), &body);
    EXPECT_EQ(HitName({3, 10, -5}, {0, 0, 1}), "lid");
    EXPECT_EQ(HitName({3, 0, -5}, {0, 0, 1}), "");
    body.SetVelocity({0, -5, 0});
    Frames(10);
    EXPECT_NEAR(lid.GetTransform().Position().y, 9.0f, 1e-3f);
    EXPECT_EQ(HitName({3, 9, -5}, {0, 0, 1}), "lid");
}

TEST_F(Bodies, RestingBodySleepsAndWakesWhenItsSupportGoes) {
    GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = Box("crate", {0, 0.5f, 0});
    RigidBody& body = Body(crate);
    Frames(100);
    ASSERT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    Frames(100);
    ASSERT_TRUE(body.IsSleeping());
    body.AddForce({0, 1, 0});
    EXPECT_FALSE(body.IsSleeping());
    Frames(100);
    ASSERT_TRUE(body.IsSleeping());
    // A tween or game code moves the floor away: the crate falls.
    floor.GetTransform().SetPosition({0, -10.5f, 0});
    Frames(25);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(crate.GetTransform().Position().y, -0.5f);
}

TEST_F(Bodies, MoreRestingPairsThanTheContactPoolsHoldAllStayUp) {
    // 900 balls on one floor: a manifold each, beyond the pooled ones, which come from the heap.
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<GameObject*> balls;
    for (int x = 0; x < 30; ++x)
        for (int z = 0; z < 30; ++z) {
            GameObject& ball = Ball("ball", {-18.0f + 1.2f * static_cast<float>(x), 0.6f, -18.0f + 1.2f * static_cast<float>(z)});
            Body(ball);
            balls.push_back(&ball);
        }
    Frames(60);
    int resting = 0;
    for (const GameObject* ball : balls) resting += std::abs(ball->GetTransform().Position().y - 0.5f) < 0.05f;
    EXPECT_EQ(resting, 900);
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndPushes) {
    GameObject& paddle = Box("paddle", {-2, 0, 0});
    RigidBody& kinematic = Body(paddle, true);
    GameObject& ball = Ball("ball", {0, 0, 0}, 0.25f);
    RigidBody& body = Body(ball, false, 0.1f);
    body.SetUseGravity(false);
    for (int i = 1; i <= 60; ++i) {
        paddle.GetTransform().SetPosition({-2.0f + 0.05f * static_cast<float>(i), 0, 0});
        Frames();
    }
    EXPECT_NEAR(paddle.GetTransform().Position().x, 1.0f, 1e-5f);  // never moved by physics
    EXPECT_NEAR(kinematic.Velocity().x, 2.5f, 1e-3f);              // 0.05 per 0.02 s
    EXPECT_FALSE(kinematic.IsSleeping());
    EXPECT_GT(ball.GetTransform().Position().x, 1.5f);  // pushed ahead of the paddle
    EXPECT_GT(body.Velocity().x, 2.0f);
}

TEST_F(Bodies, DisabledBodyLeavesItsCollidersStatic) {
    GameObject& crate = Box("crate", {0, 5, 0});
    RigidBody& body = Body(crate);
    Frames(10);
    const float y = crate.GetTransform().Position().y;
    body.SetEnabled(false);
    Frames(10);
    EXPECT_EQ(crate.GetTransform().Position().y, y);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedBody(), nullptr);
    EXPECT_EQ(HitName({0, y, -5}, {0, 0, 1}), "crate");
    body.SetEnabled(true);
    Frames(10);
    EXPECT_LT(crate.GetTransform().Position().y, y - 0.1f);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedBody(), &body);
}

TEST_F(Bodies, SpawnCopiesSettingsAndEachCopyTakesPart) {
    auto die = GameObject::MakeTemplate("die");
    auto& box = die->AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetBounciness(0.5f);
    auto& body = die->AddComponent<RigidBody>();
    body.SetMass(3.0f);
    body.SetDrag(0.5f);
    body.SetUseGravity(false);
    GameObject& a = Spawn(*die, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject& b = Spawn(*die, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(box.InWorld());
    EXPECT_FALSE(body.InWorld());
    EXPECT_EQ(physics.BodyCount(), 2u);
    EXPECT_EQ(physics.ColliderCount(), 2u);
    for (GameObject* copy : {&a, &b}) {
        auto* c = copy->GetComponent<BoxCollider>();
        auto* r = copy->GetComponent<RigidBody>();
        EXPECT_EQ(c->Size(), glm::vec3(2.0f));
        EXPECT_EQ(c->Bounciness(), 0.5f);
        EXPECT_EQ(r->Mass(), 3.0f);
        EXPECT_EQ(r->Drag(), 0.5f);
        EXPECT_TRUE(c->InWorld());
        EXPECT_EQ(c->AttachedBody(), r);
    }
    EXPECT_EQ(HitName({10, 0, -5}, {0, 0, 1}), "die");
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray{{10, 0, -5}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, b.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.z, -1.0f, 2e-3f);
}

TEST_F(Bodies, MeshOfAMovingBodyCollidesAsItsHullAndGravityCanChange) {
    LogCapture log;
    Log::ForgetOnce();
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    // A unit cube as triangles: a moving body cannot use triangles and takes their hull.
    auto cube = std::make_shared<Mesh>();
    for (int i = 0; i < 8; ++i) cube->positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    cube->submeshes = {{0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3}};
    GameObject& crate = world.CreateRoot("crate");
    crate.GetTransform().SetPosition({0, 2, 0});
    crate.AddComponent<MeshCollider>().SetMesh(cube);
    RigidBody& body = Body(crate);
    Frames(100);
    EXPECT_TRUE(log.Contains("convex hull"));
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.51f, 0.02f);  // resting on its hull, margin and all
    ASSERT_TRUE(body.IsSleeping());
    physics.SetGravity({0, 9.81f, 0});  // a sleeping body takes the new gravity too
    Frames(25);
    EXPECT_GT(crate.GetTransform().Position().y, 1.5f);
}

TEST_F(Bodies, PhysicsAddedLaterTakesInWhatIsAlreadyEnabled) {
    Engine bare;
    GameObject& crate = bare.GetWorld().CreateRoot("crate");
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<RigidBody>();
    PhysicsWorld& late = bare.Emplace<PhysicsWorld>();
    EXPECT_EQ(late.ColliderCount(), 1u);
    EXPECT_EQ(late.BodyCount(), 1u);
    bare.Frame(0.02f);
    EXPECT_LT(crate.GetTransform().Position().y, 0.0f);
}

TEST_F(Bodies, BadValuesAreRefusedWithALogLine) {
    LogCapture log;
    Log::ForgetOnce();
    GameObject& crate = Box("crate", {0, 0, 0});
    RigidBody& body = Body(crate);
    const float nan = std::nanf("");
    body.SetMass(-1.0f);
    body.SetMass(nan);
    body.AddForce({nan, 0, 0});
    body.SetVelocity({0, std::numeric_limits<float>::infinity(), 0});
    crate.GetComponent<BoxCollider>()->SetSize({nan, 1, 1});
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->Size(), glm::vec3(1.0f));
    Frames(5);
    const glm::vec3 p = crate.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(log.Contains("mass"));
    EXPECT_TRUE(log.Contains("force"));
    EXPECT_TRUE(log.Contains("box size"));
}

}  // namespace
}  // namespace tp::test
