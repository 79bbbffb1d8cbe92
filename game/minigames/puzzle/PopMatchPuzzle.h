#pragma once
// A bubble of match pairs. Its sticker number is its object's name.

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class MatchPuzzleGame;
class MeshRenderer;

class PopMatchPuzzle : public Cloneable<PopMatchPuzzle>, public PointerHandler {
public:
    int StickerNumber() const;            // the name read as a number; -1 when it is not one

    void BlendAnim();
    void PopAnimation(float amount);
    void OnAnimationComplete();

    void OnPointerDown(const PointerEventData& data) override;
    void OnStarted() override;
    std::string_view TypeName() const override { return "PopMatchPuzzle"; }

    Ref<MatchPuzzleGame> gameController;
    bool isPoped = false;
    Ref<MeshRenderer> renderer;
};

}  // namespace tp
