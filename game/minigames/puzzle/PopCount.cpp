#include "game/minigames/puzzle/PopCount.h"

#include <cassert>
#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/MusicManager.h"
#include "game/minigames/puzzle/CountPuzzleGame.h"
#include "game/minigames/puzzle/PuzzleFrame.h"

namespace tp {

void PopCount::OnStarted() {
    Camera* camera = Camera::Main();
    CountPuzzleGame* game = camera ? camera->Owner().GetComponent<CountPuzzleGame>() : nullptr;
    assert(game && "a count bubble outside the count puzzle");
    gameController = Ref<CountPuzzleGame>(*game);
    GameObject& label = Spawn(*game->TextMP, &Owner());
    text = Ref<GameObject>(label);
    popNumber = game->PopNumber();
    const size_t row = static_cast<size_t>(RowOf(Owner()));
    const auto& fonts = game->fontMaterials;
    DressLabel(label, Owner(), std::to_string(popNumber), fonts.empty() ? nullptr : fonts[std::min(row, fonts.size() - 1)],
                RowColor(game->materials, row));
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
    HideHintMarker(hintObj);
    if (GameObject* label = text.Get()) label->SetActive(false);
    game->SetCurrentCount(game->CurrentCount() + 1);
    isPoped = true;
    if (MusicManager* music = MusicManager::controller.Get()) {
        music->Vibration();
        music->popSound();
    }
    Ref<PopCount> self(this);
    Squash(*this, [self](float amount) {
        if (PopCount* p = self.Get()) p->PopAnimation(amount);
    });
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
