#pragma once
// The Ludo die: thrown by physics from the origin with a random spin; while it moves no pops are
// accepted. A die that falls asleep without its face being read (on an edge, leaning) is thrown
// again. The face is read by the floor's DiceSide.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class RigidBody;

class Dice : public Cloneable<Dice> {
public:
    // Throwing
    void RollTheDice();
    void Hold();                 // a match is set aside: the die in the air will not be read

    // Hooks
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;    // the re-throw of a die at rest that was never read
    void OnDestroyed() override;
    std::string_view TypeName() const override { return "Dice"; }

    static inline Ref<Dice> instance;

    Ref<RigidBody> rb;
    bool isRolling = false;      // from a throw until a face is read
    Ref<GameObject> particles;   // shown when a face is read
    int throws = 0;              // throws since the scene started, re-throws included
};

}  // namespace tp
