#pragma once
// One bubble of the Ludo board. It belongs to one side for good; a touch pops it only for the side
// on turn, while pops are owed and the die lies still, and the human never pops the computer's
// half. A popped bubble loses its collider at once and its behaviour when the press has played.

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/core/GameTypes.h"

namespace tp {

class MeshRenderer;

class PopIt : public Cloneable<PopIt>, public PointerHandler {
public:
    // Popping
    void Pop();                  // the computer calls it directly; touches come through the gates below
    void PopAnimations();        // the press tween
    void popit(float value);     // blend shape 0 of the mesh, 0 raised .. 100 pressed
    void DeleteThis();           // the pressed bubble stays; only its behaviour goes

    // Pointer entry point: a press on the bubble or a held finger sliding onto it
    void OnPointerEnter(const PointerEventData& data) override;

    // Hooks
    void OnCreated() override;
    std::string_view TypeName() const override { return "PopIt"; }

    Player player = Player::Player1;  // set on the board template, never changed
    Ref<MeshRenderer> meshRenderer;   // the bubble's own mesh
};

}  // namespace tp
