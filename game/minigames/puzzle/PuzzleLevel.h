#pragma once
// What the word, count and match controllers share around a level: the colours of a toy whose
// bubbles wear labels, and the end of a level.

#include "engine/object/Ref.h"
#include "game/core/SavedKeys.h"
#include "game/minigames/puzzle/PuzzleFrame.h"

namespace tp {

// Rows and base in the toy's colours, and a pale label material for each row.
template <class Game>
void PaintLabelledToy(Game& game) {
    GameObject* model = game.currentModel.Get();
    if (!model) return;
    game.materials = RowMaterials(*model, *game.material);
    game.fontMaterials = LabelMaterials(*model, *game.fontMaterial);
    PaintRows(*model, game.materials);
}

// The cheer with the toy's pulse (back to rest from its top), `level` one up, and 2.5 s later
// the game's next level.
template <class Game>
void CompletePuzzleLevel(Game& game, const IntKey& level) {
    Ref<Game> self(&game);
    CelebrateLevel(game, game.currentModel, game.PSa, game.PSb, [self] {
        if (Game* g = self.Get()) g->OnFlipCompletion();
    });
    level.Set(level.Get() + 1);
    game.CallLater("LoadNextLevel", 2.5f, [self] {
        if (Game* g = self.Get()) g->LoadNextLevel();
    });
}

}  // namespace tp
