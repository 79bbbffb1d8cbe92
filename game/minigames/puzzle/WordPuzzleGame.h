#pragma once
// The word puzzle: a toy whose bubbles carry letters, and under it a row of slots that spell a
// hidden word. Tapping the word's letters in order pops them; any other tap shakes the toy; after
// more than 5 s without a correct tap every unpopped bubble with the wanted letter pulses. The
// last letter completes the level (5 coins, "Puzzlelevel" + 1) and 2.5 s later a word or a count
// level follows at random.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Sequence.h"
#include "game/minigames/puzzle/PuzzleFrame.h"
#include "game/minigames/puzzle/PuzzleLevel.h"
#include "game/minigames/puzzle/WordList.h"

namespace tp {

class WordPuzzleGame : public Cloneable<WordPuzzleGame>, public LabelledPuzzle {
public:
    // Letters
    char PopText();                        // one letter for a bubble
    char currentWord() const;              // the letter wanted next
    int CurrentCount() const { return currentCount; }
    void SetCurrentCount(int value);       // the progress step

    // Feedback
    void CurrentWord(int slot);            // marks the slot of the letter wanted next
    void WordComplete(int slot);           // marks a slot done
    void CheckForHint();                   // one idle check: raises showHint after 5 s without a correct pop

    // Completion
    void LevelComplete();
    void LoadNextLevel();

    // Set-up
    void AssignColor();

    // Hooks
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

    Hint hideHint;                         // a right tap takes every letter's marker down

    // Scene references
    Ref<GameObject> wordParent;            // the row of letter slots
    WordList textAsset;                    // the word list

    // Level
    int currentCount = 0;                  // index in the word of the letter wanted next
    std::vector<char> wordList;            // letters not yet handed to bubbles
    std::string word;
    bool canPop = false;                   // false once the word is complete
};

// The level's word: `drawn` when the toy has bubbles enough for it; a word longer than that could
// never be finished, so another is drawn among those that fit (cut to the toy when none does).
std::string FittingWord(const WordList& list, const std::string& drawn, int bubbles, Random& random);

}  // namespace tp
