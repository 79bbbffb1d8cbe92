#include "game/minigames/puzzle/PopCount.h"

#include <cassert>
#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/puzzle/CountPuzzleGame.h"
#include "game/minigames/puzzle/PuzzleBubble.h"
#include "game/minigames/puzzle/PuzzleFrame.h"

namespace tp {

void PopCount::OnStarted() {
    CountPuzzleGame* game = PuzzleOnCamera<CountPuzzleGame>();
    assert(game && "a count bubble outside the count puzzle");
    gameController = Ref<CountPuzzleGame>(*game);
    popNumber = game->PopNumber();
    text = Ref<GameObject>(HangLabel(Owner(), *game, std::to_string(popNumber)));
    renderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
    game->showHint.Add(*this, &PopCount::ShowHint);
}

void PopCount::OnPointerDown(const PointerEventData&) {
    const PointerEvents* events = PointerEvents::Current();
    if ((events && events->Selected()) || isPoped) return;
    CountPuzzleGame* game = gameController.Get();
    if (!game) return;
    if (popNumber != game->CurrentCount()) {
        game->ShakeModel();
        return;
    }
    // The count puzzle has no hideHint broadcast, so the bubble takes its own marker down.
    HideHintMarker(hintObj);
    PopLabelled(*this, *game);
}

// The marker stays until this bubble pops; a later hint only restarts its pulse.
void PopCount::ShowHint() {
    CountPuzzleGame* game = gameController.Get();
    if (!game || isPoped || popNumber != game->CurrentCount()) return;
    PulseHint(Owner(), hintObj, *game->hintObj);
}

void PopCount::PopAnimation(float amount) {
    if (MeshRenderer* r = renderer.Get()) r->SetBlendShapeWeight(0, amount);
}

}  // namespace tp
