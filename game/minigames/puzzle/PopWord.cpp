/*
 * Gives a bubble its letter at start and checks taps against the letter the puzzle wants now. A
 * right tap goes to PopLabelled, which hides the label and advances the puzzle's count before the
 * squash; a wrong one shakes the toy. Hint broadcasts reach the bubble from its start on, while it
 * listens for hideHint only after answering a hint.
 */
#include "game/minigames/puzzle/PopWord.h"

#include <cassert>

#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/puzzle/PuzzleBubble.h"
#include "game/minigames/puzzle/PuzzleFrame.h"
#include "game/minigames/puzzle/WordPuzzleGame.h"

namespace tp {

void PopWord::OnStarted() {
    WordPuzzleGame* game = PuzzleOnCamera<WordPuzzleGame>();
    assert(game && "a word bubble outside the word puzzle");
    gameController = Ref<WordPuzzleGame>(*game);
    popText = game->PopText();
    text = Ref<GameObject>(HangLabel(Owner(), *game, std::string(1, popText)));
    renderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
    game->showHint.Add(*this, &PopWord::ShowHint);
}

void PopWord::OnPointerDown(const PointerEventData&) {
    const PointerEvents* events = PointerEvents::Current();
    if (events && events->Selected()) return;  // an interface control holds the selection
    WordPuzzleGame* game = gameController.Get();
    if (!game) return;
    // While canPop is false even the right letter shakes the toy like a wrong one.
    if (isPoped || popText != game->currentWord() || !game->canPop) {
        game->ShakeModel();
        return;
    }
    PopLabelled(*this, *game);
}

void PopWord::ShowHint() {
    WordPuzzleGame* game = gameController.Get();
    if (!game || isPoped || popText != game->currentWord()) return;
    game->hideHint.Add(*this, &PopWord::HideHint);
    PulseHint(Owner(), hintObj, *game->hintObj);
}

// The bubble unsubscribes here because ShowHint subscribes anew when it answers a hint.
void PopWord::HideHint() {
    if (WordPuzzleGame* game = gameController.Get()) game->hideHint.Remove(*this, &PopWord::HideHint);
    HideHintMarker(hintObj);
}

void PopWord::PopAnimation(float amount) {
    if (MeshRenderer* r = renderer.Get()) r->SetBlendShapeWeight(0, amount);
}

}  // namespace tp
