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
#include "game/minigames/puzzle/WordList.h"

namespace tp {

class Material;
class MiniGameFrame;
class ParticleSystem;

class WordPuzzleGame : public Cloneable<WordPuzzleGame> {
public:
    // Letters
    char PopText();                        // one letter for a bubble
    char currentWord() const;              // the letter wanted next
    int CurrentCount() const { return currentCount; }
    void SetCurrentCount(int value);       // the progress step

    // Feedback
    void ShakeModel();
    void CurrentWord(int slot);            // marks the slot of the letter wanted next
    void WordComplete(int slot);           // marks a slot done
    void CheckForHint();                   // one idle check: raises showHint after 5 s without a correct pop

    // Completion and leaving
    void LevelComplete();
    void OnFlipCompletion();
    void LoadNextLevel();
    void Back();

    // Set-up
    void AssignColor();
    int TotalBubbles() const;

    // Hooks
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

    Hint showHint;
    Hint hideHint;

    // Scene references
    std::shared_ptr<Material> material;          // bubbles and base
    std::shared_ptr<Material> fontMaterial;      // letter labels
    Ref<ParticleSystem> PSa;
    Ref<ParticleSystem> PSb;
    std::shared_ptr<const GameObject> TextMP;    // the label template
    std::shared_ptr<const GameObject> hintObj;   // the hint marker template
    Ref<MiniGameFrame> frame;                    // title banner, progress bar and level numbers
    Ref<GameObject> wordParent;                  // the row of letter slots
    WordList textAsset;                          // the word list

    // Level
    Ref<GameObject> currentModel;
    glm::vec3 Modelscale{1.0f};
    std::vector<std::shared_ptr<Material>> materials;      // per row
    std::vector<std::shared_ptr<Material>> fontMaterials;  // per row
    int totalBubble = 0;
    int currentCount = 0;                  // index in the word of the letter wanted next
    std::vector<char> wordList;            // letters not yet handed to bubbles
    std::string word;
    bool canPop = false;                   // false once the word is complete
    float lastPopTime = 0.0f;              // idle timer of the hint checks

private:
    Sequence HintCheck();
};

// The level's word: `drawn` when the toy has bubbles enough for it; a word longer than that could
// never be finished, so another is drawn among those that fit (cut to the toy when none does).
std::string FittingWord(const WordList& list, const std::string& drawn, int bubbles, Random& random);

}  // namespace tp
