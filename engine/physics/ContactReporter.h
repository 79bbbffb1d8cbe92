#pragma once
// Turns the colliders found overlapping after each fixed step into enter, stay and exit reports
// and delivers them to the ContactHandler components of both sides. A collider that leaves
// physics while overlapping gets its exits at once, or, when it leaves during a report, right
// after that report; an enter not yet delivered is dropped instead of being paired with an exit.
// Internal to physics.

#include <cstdint>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace tp {

class Collider;

class ContactReporter {
public:
    // Steps
    void BeginStep();                                    // the set of this step starts empty
    // A pair found overlapping; each collider comes with its order of joining physics, which
    // orders the reports and, within a pair, which side hears first.
    void Touch(Collider& a, uint64_t orderA, Collider& b, uint64_t orderB, bool trigger);
    void EndStep();                                      // compares with the last step and delivers

    // Membership
    void Leaving(Collider& collider);  // queues exits for its pairs
    void Forget(Collider& collider);   // drops its pairs without reports
    void Flush();                      // delivers what is queued, unless a delivery is under way
    size_t PairCount() const { return pairs_.size(); }

private:
    enum class Kind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Pair {
        uint64_t orderA = 0;  // a joined physics before b
        uint64_t orderB = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
    };
    struct Report {
        Kind kind = Kind::TriggerEnter;
        Ref<Collider> a;
        Ref<Collider> b;
        Ref<GameObject> bodyA;  // object of a's body when that is not a's own object
        Ref<GameObject> bodyB;
        bool cancelled = false;
    };

    void Queue(Kind kind, const Pair& pair);
    static void Call(Kind kind, Collider& self, GameObject* bodyObject, Collider& other);

    std::vector<Pair> pairs_;      // overlapping after the last step, in order
    std::vector<Pair> fresh_;      // being gathered for this step
    std::vector<Report> reports_;  // waiting for delivery, in order
    size_t next_ = 0;              // report being delivered
    bool delivering_ = false;
};

}  // namespace tp
