#pragma once
// Contact reports, for components that want them: derive a component from ContactHandler as well
// (class Pop : public Cloneable<Pop>, public ContactHandler). After each fixed step physics calls
// every enabled handler on the objects of both colliders (and on the object of a collider's body
// when that is another object), with the other collider.
//
// Triggers: a trigger and any other collider, when at least one of the two moves with a rigid body
// (kinematic bodies count). Enter when they start to overlap, stay at every fixed step while they
// overlap (the step of the enter included), exit when they part or when either is disabled or
// destroyed. Collisions: two solid colliders of which at least one moves with a dynamic body.
// Within a step: exits, then enters, then stays, pairs in the order their colliders joined
// physics; of a pair, the side that joined first hears first.
// Handlers may destroy objects and disable colliders during the call.

namespace tp {

class Collider;

class ContactHandler {
public:
    virtual ~ContactHandler() = default;

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collider&) {}
    virtual void OnCollisionExit(Collider&) {}
};

}  // namespace tp
