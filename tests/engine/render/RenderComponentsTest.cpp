// Render components without a GL: particle bursts, lines, 3D text copies, and the shapes' winding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shapes.h"
#include "engine/render/Text3D.h"
#include "tests/engine/render/AllocationCounter.h"

namespace tp {
namespace {

// Builds objects in the world of an engine that has no renderer and checks what the render
// components compute on the CPU. Particle tests set the fields, call Play and then step Simulate
// by hand, so that times and counts can be worked out exactly. Two tests read the global
// allocation counter around code that runs every frame and must find it unchanged. The shape tests
// need no engine: they walk the generated vertices, indices and blend shape deltas directly.
class RenderComponents : public ::testing::Test {
protected:
    RenderComponents() { Log::SetEcho(false); }
    ~RenderComponents() override { Log::SetEcho(true); }
    Engine engine;
    // Refers into the engine, so it has to be declared after it: members are initialised in order
    // of declaration.
    World& world = engine.GetWorld();
};

TEST_F(RenderComponents, HeadlessEngineHasNoScreenCapture) { EXPECT_EQ(ScreenCapture::Current(), nullptr); }

// Followers of the camera ask for it every frame, so the answer must come without allocating.
TEST_F(RenderComponents, MainCameraIsTheActiveTaggedOneAndFindingItAllocatesNothing) {
    // Each object here rules out a wrong answer: the first camera has no tag, the second is tagged
    // but inactive, and the right one sits below a parent, so looking at roots alone would miss
    // it.
    GameObject& plain = world.CreateRoot("Plain");
    Camera& plainCamera = plain.AddComponent<Camera>();
    GameObject& off = world.CreateRoot("Off");
    off.SetTag(kMainCameraTag);
    off.AddComponent<Camera>();
    off.SetActive(false);
    GameObject& holder = world.CreateRoot("Holder");
    GameObject& tagged = world.CreateRoot("Tagged");
    tagged.SetTag(kMainCameraTag);
    tagged.SetParent(&holder);
    Camera& taggedCamera = tagged.AddComponent<Camera>();

    const size_t before = testing::Allocations().load();
    // The result is kept in a local and compared later, so that only the search lies between the
    // two readings of the counter.
    Camera* main = Camera::Main();
    EXPECT_EQ(testing::Allocations().load() - before, 0u);
    EXPECT_EQ(main, &taggedCamera);

    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(), &plainCamera);  // no active tagged camera: the first active one
    plain.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderComponents, BurstThrowsCountParticlesThatDieAfterTheirLifetime) {
    GameObject& o = world.CreateRoot("Burst");
    o.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& ps = o.AddComponent<ParticleSystem>();
    // With the spreads, gravity, drag and radius at zero, a particle's distance from the object is
    // just speed times time: 2 times 0.25 s is 0.5.
    ps.count = 30;
    ps.startLifetime = 0.5f;
    ps.lifetimeSpread = 0.0f;
    ps.shapeRadius = 0.0f;
    ps.gravity = glm::vec3(0.0f);
    ps.drag = 0.0f;
    ps.startSpeed = 2.0f;
    ps.startSpeedSpread = 0.0f;
    engine.Frame(0.016f);
    // A frame has passed and nothing was emitted: a burst waits for Play.
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.Play();
    ASSERT_EQ(ps.ParticleCount(), 30u);
    EXPECT_TRUE(ps.IsPlaying());
    // Particle positions are in world space, so a radius of zero puts them all at the object's own
    // position.
    for (const Particle& p : ps.Particles()) EXPECT_NEAR(glm::distance(p.position, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);

    ps.Simulate(0.25f);
    ASSERT_EQ(ps.ParticleCount(), 30u);
    for (const Particle& p : ps.Particles()) {
        // Straight out at 2 units a second, half faded.
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(1, 2, 3)), 0.5f, 1e-4f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
        EXPECT_LT(p.size, p.startSize);
    }
    // The total is now 0.51 s, just past the lifetime of 0.5 s, which avoids a comparison right on
    // the boundary.
    ps.Simulate(0.26f);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(RenderComponents, BurstsAreCappedAndRateKeepsEmittingForItsDuration) {
    auto& ps = world.CreateRoot("Fountain").AddComponent<ParticleSystem>();
    ps.maxParticles = 50;
    ps.count = 40;
    ps.startLifetime = 10.0f;
    ps.Play();
    // A second Play adds to the living particles: 40 and 40 would be 80, and the cap holds them at
    // 50.
    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 50u);

    // With true, the living particles are removed too, so the counts below start from zero.
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.maxParticles = 1000;
    ps.count = 0;
    ps.rate = 10.0f;
    ps.duration = 1.02f;  // twenty steps of 0.05 s emit, the twenty-first ends it
    ps.Play();
    for (int i = 0; i < 10; ++i) ps.Simulate(0.05f);
    EXPECT_EQ(ps.ParticleCount(), 5u);  // half a second at 10 a second
    EXPECT_TRUE(ps.IsEmitting());
    // The clock runs on to 1.5 s, past the duration. Twenty emitting steps of 0.05 s at 10 a
    // second give 10 particles.
    for (int i = 0; i < 20; ++i) ps.Simulate(0.05f);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_EQ(ps.ParticleCount(), 10u);
}

TEST_F(RenderComponents, ConeKeepsParticlesAroundTheObjectsUp) {
    GameObject& o = world.CreateRoot("Cone");
    o.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});  // up turned to -x
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.coneAngle = 20.0f;
    ps.count = 200;
    ps.Play();
    // The axis is taken from the turned object, so a cone left around the world's y would fail.
    // For unit vectors, an angle of at most 20 degrees means a dot product of at least cos 20,
    // about 0.94.
    const glm::vec3 up = o.GetTransform().Up();
    for (const Particle& p : ps.Particles())
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), up), std::cos(glm::radians(20.0f)) - 1e-4f);
}

TEST_F(RenderComponents, SpawnCopiesSettingsButNotTheTemplatesState) {
    auto tmpl = GameObject::MakeTemplate("Fx");
    auto& ps = tmpl->AddComponent<ParticleSystem>();
    ps.count = 7;
    ps.startColor = {1, 0, 0, 1};
    auto& line = tmpl->AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}});
    line.width = 0.3f;
    auto& text = tmpl->AddComponent<Text3D>();
    text.text = "Q";
    text.outlineColor = {0, 0, 1, 1};

    GameObject& copy = Spawn(*tmpl);
    // A frame runs before the checks, so a copy that started a burst by itself would show
    // particles here.
    engine.Frame(0.016f);
    auto* cps = copy.GetComponent<ParticleSystem>();
    auto* cline = copy.GetComponent<LineRenderer>();
    auto* ctext = copy.GetComponent<Text3D>();
    ASSERT_TRUE(cps && cline && ctext);
    EXPECT_EQ(cps->count, 7);
    EXPECT_EQ(cps->startColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(cps->ParticleCount(), 0u);
    EXPECT_EQ(cline->PositionCount(), 2u);
    EXPECT_FLOAT_EQ(cline->width, 0.3f);
    EXPECT_EQ(ctext->text, "Q");
    EXPECT_EQ(ctext->outlineColor, glm::vec4(0, 0, 1, 1));
}

TEST_F(RenderComponents, LinePointsInObjectSpaceFollowTheObject) {
    GameObject& o = world.CreateRoot("Line");
    o.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    auto& line = o.AddComponent<LineRenderer>();
    // Setting index 2 on an empty line grows it to three points, and the gap is filled with zeros.
    line.SetPosition(2, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(line.PositionCount(), 3u);
    EXPECT_EQ(line.GetPosition(0), glm::vec3(0.0f));
    // World space is the default, so the point is returned as it was set. With the flag off, the
    // object's height of 5 is added.
    EXPECT_EQ(line.WorldPoint(2), glm::vec3(1.0f, 0.0f, 0.0f));
    line.useWorldSpace = false;
    EXPECT_EQ(line.WorldPoint(2), glm::vec3(1.0f, 5.0f, 0.0f));
    // An index past the end reads as zero.
    EXPECT_EQ(line.GetPosition(9), glm::vec3(0.0f));
}

TEST_F(RenderComponents, TextFaceColourIsTintedByItsMaterial) {
    Text3D text;
    text.color = {1.0f, 0.5f, 1.0f, 1.0f};
    EXPECT_EQ(text.FaceColor(), text.color);
    text.material = std::make_shared<Material>("Unlit");
    text.material->SetColor({0.5f, 1.0f, 0.0f, 1.0f});
    // The two colours are multiplied channel by channel: 1 times 0.5, 0.5 times 1, 1 times 0.
    // These products are exact in floating point, so plain equality works.
    EXPECT_EQ(text.FaceColor(), glm::vec4(0.5f, 0.5f, 0.0f, 1.0f));
}

// Every triangle of every shape is clockwise seen from its front: its winding normal agrees with
// the vertex normals.
struct ShapeCase {
    // Serves as the test's name suffix and in the failure message.
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    std::shared_ptr<Mesh> (*make)();
};

class ShapeWinding : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeWinding, TrianglesFaceTheirNormals) {
    const std::shared_ptr<Mesh> m = GetParam().make();
    ASSERT_FALSE(m->submeshes.empty());
    // The same index is used for positions and normals below, so both lists need the same length.
    ASSERT_EQ(m->normals.size(), m->positions.size());
    int checked = 0;
    for (const auto& sub : m->submeshes)
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            const glm::vec3 a = m->positions[sub[i]], b = m->positions[sub[i + 1]], c = m->positions[sub[i + 2]];
            // The cross product points to the side that the order a, b, c faces; swapping two
            // indices would flip its sign.
            const glm::vec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-9f) continue;  // the dome's apex row collapses
            // The sum is not normalised because only the sign of the dot product matters.
            const glm::vec3 avg = m->normals[sub[i]] + m->normals[sub[i + 1]] + m->normals[sub[i + 2]];
            EXPECT_GT(glm::dot(n, avg), 0.0f) << GetParam().name << " triangle " << i / 3;
            ++checked;
        }
    // Collapsed triangles are skipped, so without this a mesh made of nothing else would pass.
    EXPECT_GT(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeWinding,
    ::testing::Values(ShapeCase{"dome", [] { return MakeDomeMesh(1.0f, 0.55f, 6, 16); }},
                      ShapeCase{"ring", [] { return MakeRingMesh(1.0f, 0.12f, 16, 8); }},
                      ShapeCase{"slab", [] { return MakeSlabMesh(4.0f, 2.0f, 0.9f, 0.6f, 0.3f, 4, 3); }},
                      ShapeCase{"thin slab", [] { return MakeSlabMesh(1.0f, 1.0f, 0.1f, 0.2f, 0.5f, 2, 1); }},
                      ShapeCase{"quad", [] {
                                    // The quad's two triangles in six submeshes make 12, which
                                    // clears the limit of 10.
                                    auto q = MakeQuadMesh();
                                    // Two triangles are too few for the count check: tile it.
                                    for (int k = 0; k < 5; ++k) q->submeshes.push_back(q->submeshes[0]);
                                    return q;
                                }}),
    [](const auto& param) {
        std::string n = param.param.name;
        // Test names may hold only letters, digits and underscores, so "thin slab" becomes
        // "thin_slab".
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(Shapes, DomePushedFullyIsTheMirrorOfTheRaisedDome) {
    const auto dome = MakeDomeMesh(0.5f, 0.3f, 8, 24);
    ASSERT_EQ(dome->blendShapes.size(), 1u);
    const BlendShape& push = dome->blendShapes[0];
    // The deltas run parallel to the positions, one for each vertex.
    ASSERT_EQ(push.positionDeltas.size(), dome->positions.size());
    float lowest = 0.0f, deepest = 0.0f;
    for (size_t v = 0; v < dome->positions.size(); ++v) {
        const glm::vec3 p = dome->positions[v], pushed = p + push.positionDeltas[v];
        // Full push mirrors the height, so the delta in z is -2z: a top at -0.3 moves by 0.6 to
        // 0.3. x and y must not move at all, hence the exact comparison that follows.
        EXPECT_NEAR(pushed.z, -p.z, 1e-6f);
        EXPECT_EQ(glm::vec2(pushed), glm::vec2(p));
        lowest = std::min(lowest, p.z);
        deepest = std::max(deepest, pushed.z);
        // Pushed normals still face the viewer (-z).
        EXPECT_LE((dome->normals[v] + push.normalDeltas[v]).z, 1e-6f);
    }
    EXPECT_NEAR(lowest, -0.3f, 1e-6f);
    EXPECT_NEAR(deepest, 0.3f, 1e-6f);
    EXPECT_NEAR(dome->boundsMax.x, 0.5f, 1e-5f);
}

TEST(Shapes, SlabIsItsSizeWithTheFrontAtMinusHalfItsThickness) {
    // The slab is centred: a width of 4 reaches from -2 to 2, a height of 2 up to 1, and a
    // thickness of 0.8 from -0.4 to 0.4.
    const auto slab = MakeSlabMesh(4.0f, 2.0f, 0.8f, 0.5f, 0.2f);
    EXPECT_NEAR(slab->boundsMin.x, -2.0f, 1e-5f);
    EXPECT_NEAR(slab->boundsMax.y, 1.0f, 1e-5f);
    EXPECT_NEAR(slab->boundsMin.z, -0.4f, 1e-5f);
    EXPECT_NEAR(slab->boundsMax.z, 0.4f, 1e-5f);
}

TEST_F(RenderComponents, SteadyEmissionNeverGrowsTheParticleListAfterPlay) {
    struct Case {
        // Names the object and the case in failure messages.
        const char* what;
        int count;
        float rate, lifetime, spread, duration;
    };
    // Snow is the hardest case: 60 a second living about 4 s keeps some 240 alive, with births and
    // deaths going on through the whole run.
    const Case cases[] = {
        {"falling snow: a steady rate, long lives", 0, 60.0f, 4.0f, 0.25f, 1e6f},
        {"a burst, then a trickle", 40, 25.0f, 1.0f, 0.5f, 3.0f},
        {"a burst alone", 72, 0.0f, 0.6f, 0.25f, 1.0f},
    };
    for (const Case& c : cases) {
        auto& ps = world.CreateRoot(c.what).AddComponent<ParticleSystem>();
        ps.count = c.count;
        ps.rate = c.rate;
        ps.startLifetime = c.lifetime;
        ps.lifetimeSpread = c.spread;
        ps.duration = c.duration;
        ps.Play();
        // Read after Play, so memory taken there is allowed; from here on the list has to manage
        // with what it has.
        const size_t before = testing::Allocations().load();
        size_t most = 0;
        // 900 frames of a sixtieth are 15 s, longer than the lifetimes in the table, so the count
        // has time to reach its peak.
        for (int frame = 0; frame < 900; ++frame) {
            ps.Simulate(1.0f / 60.0f);
            most = std::max(most, ps.ParticleCount());
        }
        EXPECT_EQ(testing::Allocations().load() - before, 0u) << c.what;
        // Guards against a run without allocations merely because nothing was emitted.
        EXPECT_GT(most, 0u) << c.what;
    }
}

}  // namespace
}  // namespace tp
