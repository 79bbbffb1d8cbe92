#pragma once
// Match pairs: every bubble of a toy shows a sticker, each sticker on exactly two bubbles. A pop
// opens a pair; while it is open only its twin pops, any other unpopped bubble shakes the toy.
// When the last squash ends the level pays 5 coins, raises "MatchPuzzlelevel" and 2.5 s later
// the scene reloads with a new toy and new stickers.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/minigames/puzzle/PuzzleLevel.h"

namespace tp {

class Texture;

class MatchPuzzleGame : public Cloneable<MatchPuzzleGame>, public PuzzleLevel {
public:
    // Progress
    int PopBubbles() const { return popBubbles; }
    void SetPopBubbles(int value);

    // A tap on an unpopped bubble with sticker s: true when it pops.
    bool TryPop(int s, const GameObject& bubble);

    // Completion
    void LevelComplete();
    void LoadNextLevel();

    // Set-up
    void AssignColor();

    // Hooks
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

    // Level
    int No_PairBubbles = 0;
    std::vector<int> TakeMaterial;        // the sticker of each pair
    int NewValue = 0;
    int NextNo = 0;
    int randomNo = 0;
    std::shared_ptr<Texture> Sticker;
    bool FirstPair = false;               // a pair is open and its twin awaited
    int PoppedMaterialName = 0;           // the awaited twin's sticker
    int popBubbles = 0;

private:
    bool HasUnpoppedTwin(int sticker, const GameObject& except) const;
};

}  // namespace tp
