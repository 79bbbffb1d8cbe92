/*
 * Turns taps on a match bubble into pairing attempts. A tap hands the number read from the
 * object's name to the controller on the main camera, and only its acceptance starts the squash.
 * When the squash ends, the bubble adds one to the controller's count of popped bubbles.
 */
#include "game/minigames/puzzle/PopMatchPuzzle.h"

#include <cassert>
#include <charconv>

#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/puzzle/MatchPuzzleGame.h"
#include "game/minigames/puzzle/PuzzleBubble.h"

namespace tp {

void PopMatchPuzzle::OnStarted() {
    MatchPuzzleGame* game = PuzzleOnCamera<MatchPuzzleGame>();
    assert(game && "a match bubble outside match pairs");
    gameController = Ref<MatchPuzzleGame>(*game);
    renderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
}

// The whole name must parse: "12" gives 12, while "12a" and an empty name give -1.
int PopMatchPuzzle::StickerNumber() const {
    const std::string& name = Owner().Name();
    int value = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    return error == std::errc() && end == name.data() + name.size() ? value : -1;
}

void PopMatchPuzzle::OnPointerDown(const PointerEventData&) {
    const PointerEvents* events = PointerEvents::Current();
    if (events && events->Selected()) return;  // an interface control holds the selection
    MatchPuzzleGame* game = gameController.Get();
    if (!game) return;
    // PopDown sets isPoped before the squash starts, so a second tap during the animation already
    // shakes the toy.
    if (isPoped) {
        game->ShakeModel();
        return;
    }
    if (game->TryPop(StickerNumber(), Owner())) BlendAnim();
}

void PopMatchPuzzle::BlendAnim() {
    Ref<PopMatchPuzzle> self(this);
    PopDown(*this, [self] {
        if (PopMatchPuzzle* p = self.Get()) p->OnAnimationComplete();
    });
}

void PopMatchPuzzle::PopAnimation(float amount) {
    if (MeshRenderer* r = renderer.Get()) r->SetBlendShapeWeight(0, amount);
}

void PopMatchPuzzle::OnAnimationComplete() {
    if (MatchPuzzleGame* game = gameController.Get()) game->SetPopBubbles(game->PopBubbles() + 1);
}

}  // namespace tp
