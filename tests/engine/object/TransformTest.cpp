// Transform spaces and Euler angles.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace tp {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 180}, {10, 20, 30}, {350, 5, 90}, {0, 270, 0}};
    for (glm::vec3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const glm::quat q = Transform::FromEuler(e);
        const glm::quat back = Transform::FromEuler(Transform::ToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    ExpectNear(Transform::ToEuler(Transform::FromEuler({10, 20, 30})), {10, 20, 30});
}

TEST(Transform, RotationOrderIsZThenXThenY) {
    // 90 about z turns +x into +y; then 90 about y (applied last) leaves +y alone.
    const glm::quat q = Transform::FromEuler({0, 90, 90});
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, ChildWorldPointsAndBack) {
    Engine engine;
    GameObject& parent = engine.GetWorld().CreateRoot("p");
    parent.GetTransform().SetLocalPosition({0, 5, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale(2.0f);
    GameObject& child = parent.AddChild("c");
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // Scaled by 2, turned 90 about z: local +x lands on world +y.
    ExpectNear(child.GetTransform().Position(), {0, 7, 0});
    ExpectNear(parent.GetTransform().ToLocalPoint({0, 7, 0}), {1, 0, 0});
    ExpectNear(child.GetTransform().Right(), {0, 1, 0});
    // Moving the parent moves the cached world position of the child.
    parent.GetTransform().SetLocalPosition({0, 0, 0});
    ExpectNear(child.GetTransform().Position(), {0, 2, 0});
}

TEST(Transform, RotateAboutLocalAxisAccumulates) {
    Engine engine;
    GameObject& o = engine.GetWorld().CreateRoot("o");
    for (int i = 0; i < 4; ++i) o.GetTransform().Rotate({0, 0, 1}, 45.0f);
    ExpectNear(o.GetTransform().Up(), {0, -1, 0});
}

}  // namespace
}  // namespace tp
