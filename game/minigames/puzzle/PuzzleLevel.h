#pragma once
// What the word, count and match controllers share: the stage's references and the toy of the
// level, the labels and hints of the word and count puzzles, the colours of a toy whose bubbles
// wear labels, and the end of a level.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Ref.h"
#include "engine/time/Sequence.h"
#include "game/core/SavedKeys.h"
#include "game/minigames/puzzle/PuzzleFrame.h"

namespace tp {

class GameObject;
class Material;
class MiniGameFrame;
class ParticleSystem;

struct PuzzleLevel {
    // Feedback and leaving
    void ShakeModel() { tp::ShakeModel(currentModel); }
    void OnFlipCompletion() { PulseBack(currentModel, Modelscale); }  // the toy back from the cheer's pulse
    void Back() { BackToGallery(); }
    int TotalBubbles() const;

    // Scene references
    std::shared_ptr<Material> material;          // bubbles and base
    Ref<ParticleSystem> PSa;
    Ref<ParticleSystem> PSb;
    Ref<MiniGameFrame> frame;                    // title banner, progress bar and level numbers

    // Level
    Ref<GameObject> currentModel;
    glm::vec3 Modelscale{1.0f};
    std::vector<std::shared_ptr<Material>> materials;  // per row
    int totalBubble = 0;
};

// The word and count puzzles: bubbles with labels, and a hint after a while without a right tap.
struct LabelledPuzzle : PuzzleLevel {
    Hint showHint;

    // Scene references
    std::shared_ptr<Material> fontMaterial;      // labels
    std::shared_ptr<const GameObject> TextMP;    // the label template
    std::shared_ptr<const GameObject> hintObj;   // the hint marker template

    // Level
    std::vector<std::shared_ptr<Material>> fontMaterials;  // per row
    float lastPopTime = 0.0f;                    // idle time of the hint checks
};

// One hint check: restarts `idle` (which the controller counts up every frame), looks after 3 s
// and then every second, and raises `hint` once `idle` passes 5 s.
Sequence IdleHint(float& idle, Hint& hint);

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
