#pragma once
// The count puzzle: a toy whose bubbles carry consecutive numbers in scrambled places, tapped in
// ascending order. A wrong number shakes the toy; after more than 5 s without a correct tap the
// wanted number pulses. The numbers start at 1 on the first count level of a run and grow harder
// with every count level completed in the same run. Completion is the word puzzle's.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Sequence.h"
#include "game/minigames/puzzle/PuzzleFrame.h"
#include "game/minigames/puzzle/PuzzleLevel.h"

namespace tp {

class CountPuzzleGame : public Cloneable<CountPuzzleGame>, public LabelledPuzzle {
public:
    // The level's first number and toy, by the count levels completed in this run.
    struct Difficulty {
        int firstMin = 1, firstMax = 1;   // first number drawn in [firstMin, firstMax)
        int models = 8;                   // drawn among the first `models` entries of the list
    };
    static Difficulty DifficultyFor(int completedThisRun);

    // Numbers
    int PopNumber();                      // one number for a bubble
    int CurrentCount() const { return currentCount; }
    void SetCurrentCount(int value);      // the progress step
    void CheckForHint();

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
    int firstNumber = 1;
    int currentCount = 1;                 // the number wanted next
    int totalCount = 1;                   // one past the level's last number
    std::vector<int> numberList;          // numbers not yet handed to bubbles
};

}  // namespace tp
