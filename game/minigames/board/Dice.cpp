#include "game/minigames/board/Dice.h"

#include <cassert>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/RigidBody.h"

namespace tp {

void Dice::OnCreated() { instance = Ref<Dice>(this); }

void Dice::OnStarted() {
    if (!rb.Get()) rb = Ref<RigidBody>(Owner().GetComponent<RigidBody>());
    assert(rb.Get() && "the die needs a RigidBody on its own object");
}

void Dice::OnDestroyed() {
    if (instance.Get() == this) instance = Ref<Dice>();
}

void Dice::RollTheDice() {
    Random& random = Engine::Current().GetRandom();
    const int a = random.Range(5000000, 900000000);
    const int b = random.Range(-180, 181);
    // The spin always turns about the same world axis, so how the die lies when thrown decides
    // its face: started turned about z alone it lands with faces 3 and 4 upright and never shows
    // them. A uniformly random turn on top makes every face come up as often, by symmetry.
    const float u1 = random.Value(), u2 = random.Value(), u3 = random.Value();
    constexpr float kTwoPi = 6.28318530718f;
    const glm::quat anyWay(std::sqrt(u1) * std::cos(kTwoPi * u3), std::sqrt(1 - u1) * std::sin(kTwoPi * u2),
                           std::sqrt(1 - u1) * std::cos(kTwoPi * u2), std::sqrt(u1) * std::sin(kTwoPi * u3));
    Transform& t = GetTransform();
    t.SetPosition({0, 0, 0});
    t.SetEulerAngles({0, 0, static_cast<float>(b)});
    t.SetRotation(glm::normalize(anyWay) * t.Rotation());
    if (RigidBody* body = rb.Get()) {
        // Put down still: what it had left over must not add to the throw.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->AddForce({0, 200, 0}, ForceKind::Continuous);
        body->AddTorque({10.0f * static_cast<float>(a), 2.0f, 10.0f * static_cast<float>(a)}, ForceKind::Continuous);
    }
    isRolling = true;
    ++throws;
}

void Dice::Hold() { isRolling = false; }

// Runs after the physics steps of the frame and their trigger reports, so a die that came to
// rest on a face has been read already and is not thrown again.
void Dice::OnUpdate() {
    const RigidBody* body = rb.Get();
    if (isRolling && body && body->IsSleeping()) RollTheDice();
}

}  // namespace tp
