#pragma once
// The trigger volume under the die's floor. The face marker resting inside it names the face on
// the floor ("Side 4": the second blank-separated word); the value on top is 7 minus that face.

#include <optional>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/ContactHandler.h"

namespace tp {

class TurnManager;

class DiceSide : public Cloneable<DiceSide>, public ContactHandler {
public:
    void OnTriggerStay(Collider& other) override;
    std::string_view TypeName() const override { return "DiceSide"; }

    // The face number a marker's name gives, or none when the name names no face 1 to 6.
    static std::optional<int> FaceOf(std::string_view markerName);

    Ref<TurnManager> Turns;
};

}  // namespace tp
