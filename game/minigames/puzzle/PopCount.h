#pragma once
// A bubble of the count puzzle: it carries one number on an outlined label and pops when its
// number is the one wanted next; a wrong number shakes the toy, a popped bubble ignores taps.

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class CountPuzzleGame;
class MeshRenderer;

class PopCount : public Cloneable<PopCount>, public PointerHandler {
public:
    void ShowHint();
    void PopAnimation(float amount);

    void OnPointerDown(const PointerEventData& data) override;
    void OnStarted() override;
    std::string_view TypeName() const override { return "PopCount"; }

    Ref<CountPuzzleGame> gameController;
    int popNumber = 0;
    bool isPoped = false;
    Ref<MeshRenderer> renderer;
    Ref<GameObject> text;          // the number label
    Ref<GameObject> hintObj;       // the hint marker, made at its first hint
};

}  // namespace tp
