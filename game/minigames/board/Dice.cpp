#include "game/minigames/board/Dice.h"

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

void Dice::RemapRefs(const CloneMap& map) {
    rb = map.Remap(rb);
    particles = map.Remap(particles);
}

void Dice::RollTheDice() {
    Random& random = Engine::Current().GetRandom();
    const int a = random.Range(5000000, 900000000);
    const int b = random.Range(-180, 181);
    Transform& t = GetTransform();
    t.SetPosition({0, 0, 0});
    t.SetEulerAngles({0, 0, static_cast<float>(b)});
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
