// Contact reports: trigger enter, stay and exit of a moving kinematic ball, reports on both sides,
// exits when a collider leaves, handlers that destroy or disable, and collisions of bodies.
#include <algorithm>

#include "tests/engine/physics/PhysicsKit.h"

namespace tp::test {
namespace {

class Contacts : public PhysicsTest {
protected:

    // Runs of the same line become one line with a count: "a stay b x3".
    static Journal Collapse(const Journal& lines) {
        Journal out;
        int run = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            ++run;
            if (i + 1 < lines.size() && lines[i + 1] == lines[i]) continue;
            out.push_back(run > 1 ? lines[i] + " x" + std::to_string(run) : lines[i]);
            run = 0;
        }
        return out;
    }
    Journal Only(const std::string& prefix) const {
        Journal out;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(out),
                     [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        return out;
    }

    // A kinematic ball of radius 0.25 that listens too.
    GameObject& KinematicBall(glm::vec3 at) {
        GameObject& ball = Ball("ball", at, 0.25f);
        Body(ball, true);
        ball.AddComponent<Listener>(&journal);
        return ball;
    }
    GameObject& Zone(const std::string& name, glm::vec3 at) {
        GameObject& zone = Box(name, at, glm::vec3(1.0f), true);
        zone.AddComponent<Listener>(&journal);
        return zone;
    }
};

TEST_F(Contacts, KinematicBallThroughThreeTriggersEntersStaysAndExitsInOrder) {
    Zone("A", {0, 0, 0});
    Zone("B", {2, 0, 0});
    Zone("C", {4, 0, 0});
    GameObject& ball = KinematicBall({-1.5f, 0, 0});
    // 0.1 units a frame, one fixed step each: the ball overlaps a box while its centre is within
    // 0.75 of the box centre, so 15 steps.
    for (int i = 1; i <= 70; ++i) {
        ball.GetTransform().SetPosition({-1.5f + 0.1f * static_cast<float>(i), 0, 0});
        Frames();
    }
    const Journal expected = {
        "A enter ball", "A stay ball x15", "A exit ball",
        "B enter ball", "B stay ball x15", "B exit ball",
        "C enter ball", "C stay ball x15", "C exit ball",
    };
    EXPECT_EQ(Collapse(Only("A ")), Journal(expected.begin(), expected.begin() + 3));
    Journal zones = Only("A ");
    for (const char* z : {"B ", "C "}) {
        const Journal more = Only(z);
        zones.insert(zones.end(), more.begin(), more.end());
    }
    EXPECT_EQ(Collapse(zones), expected);
    // Within a step the trigger's side comes first, then the ball's; the ball hears every report too.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "A enter ball");
    EXPECT_EQ(journal[1], "ball enter A");
    EXPECT_EQ(Collapse(Only("ball ")).front(), "ball enter A");
    EXPECT_EQ(Only("ball ").size(), Only("A ").size() + Only("B ").size() + Only("C ").size());
}

TEST_F(Contacts, StayReportsCarryOnEveryStepAndExitsComeBeforeEnters) {
    // Two boxes touching side by side: in the step the ball crosses from one to the other, the
    // exit of the first is reported before the enter of the second.
    Zone("left", {0, 0, 0});
    Zone("right", {1.6f, 0, 0});
    GameObject& ball = KinematicBall({0, 0, 0});
    Frames(3);
    EXPECT_EQ(Collapse(Only("left ")), (Journal{"left enter ball", "left stay ball x3"}));
    journal.clear();
    ball.GetTransform().SetPosition({1.6f, 0, 0});
    Frames();
    EXPECT_EQ(Only("left ").front(), "left exit ball");
    const auto exitAt = std::find(journal.begin(), journal.end(), "left exit ball");
    const auto enterAt = std::find(journal.begin(), journal.end(), "right enter ball");
    ASSERT_NE(enterAt, journal.end());
    EXPECT_LT(exitAt, enterAt);
}

TEST_F(Contacts, StaticCollidersAloneNeverReport) {
    Zone("zone", {0, 0, 0});
    GameObject& wall = Box("wall", {0.2f, 0, 0});
    wall.AddComponent<Listener>(&journal);
    Frames(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Contacts, LeavingWhileOverlappingReportsAnExit) {
    struct Case {
        const char* name;
        void (*leave)(GameObject& ball);
        Journal expected;  // what the zone hears from then on
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
         {"zone exit ball"}},
        {"object deactivated", [](GameObject& b) { b.SetActive(false); }, {"zone exit ball"}},
        // Destroying waits for the end of the frame, so the frame's step still sees the ball.
        {"object destroyed", [](GameObject& b) { Destroy(b); }, {"zone stay ball", "zone exit ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        const Ref<GameObject> zone(Zone("zone", {0, 0, 0}));
        const Ref<GameObject> ball(KinematicBall({0, 0, 0}));
        Frames(2);
        ASSERT_EQ(Only("zone ").size(), 3u);
        journal.clear();
        c.leave(*ball.Get());
        Frames(3);
        EXPECT_EQ(Only("zone "), c.expected);
        Destroy(*zone.Get());
        if (ball) Destroy(*ball.Get());
        Frames();
    }
}

TEST_F(Contacts, DisabledTriggerNeitherFiresNorBlocks) {
    GameObject& zone = Zone("zone", {2, 0, 0});
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject& ball = KinematicBall({0, 0, 0});
    for (int i = 1; i <= 40; ++i) {
        ball.GetTransform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Frames();
    }
    EXPECT_TRUE(journal.empty());
    zone.GetComponent<BoxCollider>()->SetEnabled(true);
    ball.GetTransform().SetPosition({2, 0, 0});
    Frames();
    EXPECT_EQ(Only("zone "), (Journal{"zone enter ball", "zone stay ball"}));
}

TEST_F(Contacts, HandlersMayDestroyOrDisableDuringReports) {
    struct Case {
        const char* name;
        void (*onEnter)(Collider& other, GameObject& self);
        Journal expected;  // what the zone and the ball hear over three frames
    };
    const Case cases[] = {
        {"destroy the other object",
         [](Collider& other, GameObject&) { Destroy(other.Owner()); },
         {"zone enter ball", "ball enter zone", "zone stay ball", "ball stay zone", "zone exit ball"}},
        {"destroy itself",
         [](Collider&, GameObject& self) { Destroy(self); },
         {"zone enter ball", "ball enter zone", "zone stay ball", "ball stay zone", "ball exit zone"}},
        {"disable its own collider",
         [](Collider&, GameObject& self) { self.GetComponent<BoxCollider>()->SetEnabled(false); },
         {"zone enter ball", "ball enter zone", "zone exit ball", "ball exit zone"}},
        {"disable the other collider",
         [](Collider& other, GameObject&) { other.SetEnabled(false); },
         {"zone enter ball", "ball enter zone", "zone exit ball", "ball exit zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject& zone = Zone("zone", {0, 0, 0});
        GameObject& ball = KinematicBall({0, 0, 0});
        const Ref<GameObject> zoneRef(zone), ballRef(ball);
        auto* listener = zone.GetComponent<Listener>();
        const auto act = c.onEnter;
        listener->onEnter = [act, zoneRef](Collider& other) { act(other, *zoneRef.Get()); };
        Frames(3);
        EXPECT_EQ(journal, c.expected);
        if (zoneRef) Destroy(*zoneRef.Get());
        if (ballRef) Destroy(*ballRef.Get());
        Frames();
        EXPECT_EQ(physics.ColliderCount(), 0u);
    }
}

TEST_F(Contacts, ChildColliderReportsToItselfAndToItsBody) {
    // The ball's collider sits on a child; the body's object hears the reports as well.
    GameObject& rider = world.CreateRoot("rider");
    Body(rider, true);
    rider.AddComponent<Listener>(&journal);
    GameObject& foot = Ball("foot", {0, -1, 0}, 0.25f, &rider);
    foot.AddComponent<Listener>(&journal);
    Zone("zone", {5, -1, 0});
    rider.GetTransform().SetPosition({5, 0, 0});
    Frames();
    // The foot joined physics before the zone, so it hears first.
    EXPECT_EQ(journal, (Journal{"foot enter zone", "rider enter zone", "zone enter foot", "foot stay zone",
                                "rider stay zone", "zone stay foot"}));
    EXPECT_EQ(foot.GetComponent<SphereCollider>()->AttachedBody(), rider.GetComponent<RigidBody>());
}

TEST_F(Contacts, SleepingBodyInsideATriggerKeepsStaying) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Zone("zone", {0, 0.5f, 0}).GetTransform().SetLocalScale({3, 3, 3});
    GameObject& crate = Box("crate", {0, 0.5f, 0});
    RigidBody& body = Body(crate);
    Frames(60);
    ASSERT_TRUE(body.IsSleeping());
    journal.clear();
    Frames(20);
    EXPECT_EQ(Collapse(Only("zone ")), (Journal{"zone stay crate x20"}));
    journal.clear();
    body.WakeUp();
    crate.GetTransform().SetPosition({0, 0.5f, 4});  // put outside the zone
    Frames();
    EXPECT_EQ(Only("zone "), (Journal{"zone exit crate"}));
}

TEST_F(Contacts, FallingBodyHitsTheFloorAndPartsWhenLifted) {
    GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    floor.AddComponent<Listener>(&journal);
    GameObject& ball = Ball("ball", {0, 2, 0}, 0.5f);
    Body(ball);
    ball.AddComponent<Listener>(&journal);
    Frames(60);
    EXPECT_EQ(Collapse(journal), (Journal{"floor hit ball", "ball hit floor"}));
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    journal.clear();
    ball.GetTransform().SetPosition({0, 5, 0});
    Frames();
    EXPECT_EQ(journal, (Journal{"floor part ball", "ball part floor"}));
}

TEST_F(Contacts, KinematicAndStaticSolidsDoNotCollide) {
    GameObject& wall = Box("wall", {0, 0, 0});
    wall.AddComponent<Listener>(&journal);
    GameObject& pusher = Box("pusher", {0.5f, 0, 0});
    Body(pusher, true);
    pusher.AddComponent<Listener>(&journal);
    Frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(pusher.GetTransform().Position(), glm::vec3(0.5f, 0, 0));
}

}  // namespace
}  // namespace tp::test
