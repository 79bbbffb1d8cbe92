// Raycasts: nearest hit, point and normal, layer masks, triggers, unlimited length, moved and
// disabled colliders, scale, meshes, and rays that make no sense.
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/physics/PhysicsKit.h"

namespace tp::test {
namespace {

using Raycasts = PhysicsTest;

// Passed as the length to ask for a ray without end. Infinity is a usable length, while NaN and
// negative lengths have to miss.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares axis by axis, so the tolerance bounds each coordinate and not the length of the
// difference. The checks are non-fatal, so one failure still reports the other two axes.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Raycasts, HitsEachBoxFaceWithItsPointAndNormal) {
    // A 2 x 2 x 2 box at (1, 2, 3), rotated a quarter turn about y: its local +x face looks at -z.
    GameObject& box = Box("box", {1, 2, 3}, glm::vec3(2.0f));
    // The turned cube fills the same space, x 0 to 2, y 1 to 3 and z 2 to 4, so the points alone
    // would not show the rotation. The normals do: a local normal returned without turning it into
    // world space would fail.
    box.GetTransform().SetEulerAngles({0, 90, 0});
    struct Case {
        glm::vec3 origin, direction, point, normal;
        float distance;
    };
    // Row one starts at z = -7 and meets the face at z = 3 - 1 = 2, so the distance is 9 and the
    // normal looks back along the ray. The third and fourth rows run off centre, so the point has
    // to keep coordinates such as y = 2.5 instead of snapping to the middle of the face.
    const Case cases[] = {
        {{1, 2, -7}, {0, 0, 1}, {1, 2, 2}, {0, 0, -1}, 9.0f},
        {{1, 2, 13}, {0, 0, -1}, {1, 2, 4}, {0, 0, 1}, 9.0f},
        {{-9, 2.5f, 3}, {1, 0, 0}, {0, 2.5f, 3}, {-1, 0, 0}, 9.0f},
        {{1.5f, 12, 3.2f}, {0, -1, 0}, {1.5f, 3, 3.2f}, {0, 1, 0}, 9.0f},
        {{6, 2, 3}, glm::normalize(glm::vec3(-1, 0, 0)), {2, 2, 3}, {1, 0, 0}, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ray from " << c.origin.x << "," << c.origin.y << "," << c.origin.z);
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(Ray{c.origin, c.direction}, hit));
        EXPECT_EQ(hit.collider, box.GetComponent<BoxCollider>());
        ExpectNear(hit.point, c.point, 2e-3f);
        ExpectNear(hit.normal, c.normal, 1e-3f);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    }
}

// The boxes are made out of distance order, so neither result can come right from creation order.
// Each is one unit deep: "near" starts at z = 3.5, "middle" at 6.5 and "far" at 9.5, while "aside"
// is off the line.
TEST_F(Raycasts, NearestHitComesFirstAndAllHitsInOrder) {
    Box("far", {0, 0, 10});
    Box("near", {0, 0, 4});
    Box("middle", {0, 0, 7});
    Box("aside", {5, 0, 7});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "near");
    EXPECT_EQ(HitName({0, 0, 20}, {0, 0, -1}), "far");

    std::vector<RaycastHit> hits;
    // Fatal on a wrong count, because the lines below index three hits.
    ASSERT_EQ(physics.RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, hits), 3u);
    EXPECT_EQ(hits[0].collider->Owner().Name(), "near");
    EXPECT_EQ(hits[1].collider->Owner().Name(), "middle");
    EXPECT_EQ(hits[2].collider->Owner().Name(), "far");
    EXPECT_NEAR(hits[2].distance, 9.5f, 2e-3f);

    RaycastHit hit;
    // The front face of "near" is at 3.5, so 3.4 stops just before it and 3.6 just reaches it.
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 3.4f));  // too short to reach
    EXPECT_TRUE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 3.6f));
    // A length of 7 takes in the faces at 3.5 and 6.5 but not the one at 9.5. The vector still
    // holds three hits from the call above, so 2 also shows that old hits are not counted.
    EXPECT_EQ(physics.RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, hits, 7.0f), 2u);
}

TEST_F(Raycasts, RayFromInsideAColliderPassesOutOfIt) {
    // The maze ball casts from its own centre towards the walls.
    Ball("ball", {0, 0, 0}, 0.5f);
    Box("wall", {5, 0, 0});
    Box("crate", {0, 5, 0}, glm::vec3(2.0f));
    // The ray starts at the ball's centre, so the ball must not report itself, neither at the
    // start nor where the ray leaves it.
    EXPECT_EQ(HitName({0, 0, 0}, {1, 0, 0}), "wall");
    // From the middle of the crate upwards there is nothing else to meet. HitName gives an empty
    // name for a miss, so the crate's own far side does not count.
    EXPECT_EQ(HitName({0, 5, 0}, {0, 1, 0}), "");
}

TEST_F(Raycasts, LayerMaskSelectsWhichLayersCanBeHit) {
    Box("wall", {0, 0, 6}).SetLayer(8);
    Box("bubble", {0, 0, 3}).SetLayer(2);
    Box("ui", {0, 0, 1}).SetLayer(5);
    struct Case {
        uint32_t mask;
        const char* expected;
    };
    // Bit n of the mask lets layer n be hit. Along the ray stand ui at z = 1, bubble at 3 and wall
    // at 6, so each row names the nearest box that its mask leaves in. Leaving out layer 5
    // uncovers bubble, and bit 0 matches none of the three.
    const Case cases[] = {
        {kAllLayers, "ui"},
        {1u << 8, "wall"},
        {1u << 2, "bubble"},
        {(1u << 2) | (1u << 8), "bubble"},
        {~(1u << 5), "bubble"},
        {1u << 0, ""},
        {0u, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName({0, 0, -5}, {0, 0, 1}, c.mask), c.expected) << "mask " << c.mask;
}

TEST_F(Raycasts, TriggersAreHitOnlyWhenAsked) {
    // The last argument makes the box a trigger. It stands in front of the wall, so when triggers
    // are left out the ray has to pass through it and go on, not end there.
    Box("zone", {0, 0, 2}, glm::vec3(1.0f), true);
    Box("wall", {0, 0, 5});
    EXPECT_EQ(HitName({0, 0, -5}, {0, 0, 1}, kAllLayers, true), "zone");
    EXPECT_EQ(HitName({0, 0, -5}, {0, 0, 1}, kAllLayers, false), "wall");
}

TEST_F(Raycasts, UnlimitedRayReachesFarAndKeepsItsPrecision) {
    Box("far wall", {0, 0, 20000}, {4, 4, 2});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray{{0.5f, 0.25f, 0}, {0, 0, 1}}, hit, kInf));
    EXPECT_EQ(hit.collider->Owner().Name(), "far wall");
    // The front face is at 20000 - 1 = 19999. Floats of this size are about 0.002 apart, so the
    // tolerance allows little more than two steps of rounding.
    EXPECT_NEAR(hit.point.z, 19999.0f, 5e-3f);
    EXPECT_NEAR(hit.distance, 19999.0f, 5e-3f);
    EXPECT_FALSE(physics.Raycast(Ray{{0.5f, 0.25f, 0}, {0, 0, 1}}, hit, 1000.0f));
}

TEST_F(Raycasts, StaticColliderMovedThisFrameIsHitAtItsNewPlace) {
    GameObject& box = Box("box", {0, 0, 5});
    // Lets the box settle into the world first, so that the move below changes a collider that is
    // already in place.
    Frames();
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "box");
    box.GetTransform().SetPosition({10, 0, 5});  // no step in between
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(HitName({10, 0, 0}, {0, 0, 1}), "box");
    // Moving a parent moves the collider below it.
    GameObject& parent = world.CreateRoot("parent");
    Box("child", {0, 0, 5}, glm::vec3(1.0f), false, &parent);
    // Only the parent's transform is touched. The child keeps its local place and ends up at (0,
    // 20, 5) in the world.
    parent.GetTransform().SetPosition({0, 20, 0});
    EXPECT_EQ(HitName({0, 20, 0}, {0, 0, 1}), "child");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "");
}

TEST_F(Raycasts, DisabledColliderOrInactiveObjectIsNotHit) {
    GameObject& front = Box("front", {0, 0, 3});
    Box("back", {0, 0, 6});
    auto* collider = front.GetComponent<BoxCollider>();
    // The component's switch and the object's active flag are tried one after the other. "front"
    // is nearer, so hearing "back" means that it was skipped, and hearing "front" again means that
    // switching back on restores it.
    collider->SetEnabled(false);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "back");
    EXPECT_FALSE(collider->InWorld());
    collider->SetEnabled(true);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "front");
    front.SetActive(false);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "back");
    front.SetActive(true);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "front");
    Destroy(front);
    // Frames are run so that the destruction is carried out before the cast. The count of one
    // afterwards shows that no collider of the destroyed object is left behind.
    Frames();
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "back");
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(Raycasts, WorldScaleAndCentreShapeTheCollider) {
    GameObject& parent = world.CreateRoot("parent");
    parent.GetTransform().SetLocalScale({2, 3, 4});
    GameObject& box = Box("box", {0, 0, 0}, glm::vec3(1.0f), false, &parent);
    box.GetComponent<BoxCollider>()->SetCenter({0, 0, 1});  // local units: 4 world units along z
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.point.z, 2.0f, 2e-3f);  // centre 4, half depth 2
    // Aimed at z = 4, where the scaled centre now lies. The half width is 0.5 x 2 = 1, so the side
    // is met at x = 1.
    ASSERT_TRUE(physics.Raycast(Ray{{10, 0, 4}, {-1, 0, 0}}, hit));
    EXPECT_NEAR(hit.point.x, 1.0f, 2e-3f);
    // Rescaling later rebuilds the shape.
    parent.GetTransform().SetLocalScale({1, 1, 1});
    // With the scale back at one the centre is at z = 1 and the half width is 0.5, so the ray is
    // aimed lower and the hit moves in to x = 0.5.
    ASSERT_TRUE(physics.Raycast(Ray{{10, 0, 1}, {-1, 0, 0}}, hit));
    EXPECT_NEAR(hit.point.x, 0.5f, 2e-3f);

    GameObject& ball = Ball("ball", {0, 10, 0}, 0.5f);
    ball.GetTransform().SetLocalScale({1, 3, 1});  // the largest axis sets the radius
    ASSERT_TRUE(physics.Raycast(Ray{{5, 10, 0}, {-1, 0, 0}}, hit));
    // The radius is 0.5 x 3 = 1.5 even along x, which is not scaled itself: the collider stays a
    // sphere and does not become an ellipsoid.
    EXPECT_NEAR(hit.point.x, 1.5f, 2e-3f);
}

TEST_F(Raycasts, MeshCollidersHitTrianglesOrTheirHull) {
    // A square in the z = 0 plane, two triangles; the renderer's mesh is used when none is set.
    auto quad = std::make_shared<Mesh>();
    quad->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // One submesh with the triangles 0 1 2 and 0 2 3, which share the diagonal from corner 0 to
    // corner 2. The rays at (0.5, 0.5) run exactly through that diagonal, so they must not slip
    // between the two triangles.
    quad->submeshes = {{0, 1, 2, 0, 2, 3}};
    GameObject& sheet = world.CreateRoot("sheet");
    sheet.GetTransform().SetPosition({0, 0, 5});
    sheet.AddComponent<MeshRenderer>().mesh = quad;
    sheet.AddComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray{{0.5f, 0.5f, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "sheet");
    EXPECT_NEAR(hit.point.z, 5.0f, 1e-3f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);  // facing the ray, from either side
    ASSERT_TRUE(physics.Raycast(Ray{{0.5f, 0.5f, 9}, {0, 0, -1}}, hit));
    ExpectNear(hit.normal, {0, 0, 1}, 1e-3f);
    EXPECT_FALSE(physics.Raycast(Ray{{1.5f, 0, 0}, {0, 0, 1}}, hit));

    // The convex hull of a tetrahedron's points.
    auto points = std::make_shared<Mesh>();
    // Points without triangles are enough for a hull. The ray at local (0.2, 0.2) enters through
    // the face at z = 0, since 0.2 + 0.2 is well below 2.
    points->positions = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
    GameObject& hullObject = world.CreateRoot("hull");
    hullObject.GetTransform().SetPosition({0, 10, 0});
    auto& hull = hullObject.AddComponent<MeshCollider>();
    hull.SetConvex(true);
    hull.SetMesh(points);
    ASSERT_TRUE(physics.Raycast(Ray{{0.2f, 10.2f, -5}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, &hull);
    EXPECT_NEAR(hit.point.z, 0.0f, 2e-2f);  // a hull keeps a thin margin
}

TEST_F(Raycasts, NonsenseRaysHitNothingAndDoNoHarm) {
    Box("box", {0, 0, 3});
    const float nan = std::nanf("");
    // One hit object is shared by the five misses, so the null check after them covers them all.
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, hit));
    EXPECT_FALSE(physics.Raycast(Ray{{nan, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, nan, 1}}, hit));
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, -1.0f));
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, nan));
    EXPECT_EQ(hit.collider, nullptr);  // untouched on a miss
    // A direction that is not of unit length still measures distance in world units.
    ASSERT_TRUE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 4}}, hit));
    // The face is 2.5 units away. Counted in lengths of the direction, which is 4 long, it would
    // come out as 0.625.
    EXPECT_NEAR(hit.distance, 2.5f, 2e-3f);
}

TEST_F(Raycasts, MeshColliderWithoutMeshTakesNoPart) {
    // Made before the collider, so it catches the message whether adding the component or casting
    // the ray raises it.
    LogCapture log;
    GameObject& empty = world.CreateRoot("empty");
    empty.AddComponent<MeshCollider>();
    Box("box", {0, 0, 3});
    EXPECT_EQ(HitName({0, 0, -3}, {0, 0, 1}), "box");
    EXPECT_TRUE(log.Contains("has no shape"));
}

}  // namespace
}  // namespace tp::test
