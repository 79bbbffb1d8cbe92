#pragma once
// A bubble of the word puzzle: it carries one letter on an outlined label, pops when its letter
// is the one wanted next and shakes the toy otherwise, and pulses its hint marker when the
// puzzle hints at its letter.

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class MeshRenderer;
class WordPuzzleGame;

class PopWord : public Cloneable<PopWord>, public PointerHandler {
public:
    // Hints
    void ShowHint();
    void HideHint();

    // Squash
    void PopAnimation(float amount);

    // Input and hooks
    void OnPointerDown(const PointerEventData& data) override;
    void OnStarted() override;
    std::string_view TypeName() const override { return "PopWord"; }

    Ref<WordPuzzleGame> gameController;
    char popText = 'a';            // the bubble's letter
    bool isPoped = false;
    Ref<MeshRenderer> renderer;
    Ref<GameObject> text;          // the letter label
    Ref<GameObject> hintObj;       // the hint marker, made at its first hint
};

}  // namespace tp
