#include "game/minigames/puzzle/PopWord.h"

#include <cassert>

#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/MusicManager.h"
#include "game/minigames/puzzle/PuzzleFrame.h"
#include "game/minigames/puzzle/WordPuzzleGame.h"

namespace tp {

void PopWord::OnStarted() {
    Camera* camera = Camera::Main();
    WordPuzzleGame* game = camera ? camera->Owner().GetComponent<WordPuzzleGame>() : nullptr;
    assert(game && "a word bubble outside the word puzzle");
    gameController = Ref<WordPuzzleGame>(*game);
    GameObject& label = Spawn(*game->TextMP, &Owner());
    text = Ref<GameObject>(label);
    popText = game->PopText();
    const size_t row = static_cast<size_t>(RowOf(Owner()));
    const auto& fonts = game->fontMaterials;
    DressLabel(label, Owner(), std::string(1, popText), fonts.empty() ? nullptr : fonts[std::min(row, fonts.size() - 1)],
                RowColor(game->materials, row));
    renderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
    game->showHint.Add(*this, &PopWord::ShowHint);
}

void PopWord::OnPointerDown(const PointerEventData&) {
    const PointerEvents* events = PointerEvents::Current();
    if (events && events->Selected()) return;  // an interface control holds the selection
    WordPuzzleGame* game = gameController.Get();
    if (!game) return;
    if (isPoped || popText != game->currentWord() || !game->canPop) {
        game->ShakeModel();
        return;
    }
    if (GameObject* label = text.Get()) label->SetActive(false);
    game->SetCurrentCount(game->CurrentCount() + 1);
    isPoped = true;
    if (MusicManager* music = MusicManager::controller.Get()) {
        music->Vibration();
        music->popSound();
    }
    Ref<PopWord> self(this);
    Squash(*this, [self](float amount) {
        if (PopWord* p = self.Get()) p->PopAnimation(amount);
    });
}

void PopWord::ShowHint() {
    WordPuzzleGame* game = gameController.Get();
    if (!game || isPoped || popText != game->currentWord()) return;
    game->hideHint.Add(*this, &PopWord::HideHint);
    PulseHint(Owner(), hintObj, *game->hintObj);
}

void PopWord::HideHint() {
    if (WordPuzzleGame* game = gameController.Get()) game->hideHint.Remove(*this, &PopWord::HideHint);
    HideHintMarker(hintObj);
}

void PopWord::PopAnimation(float amount) {
    if (MeshRenderer* r = renderer.Get()) r->SetBlendShapeWeight(0, amount);
}

}  // namespace tp
