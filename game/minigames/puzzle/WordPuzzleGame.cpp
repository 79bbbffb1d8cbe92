/*
 * Runs one level of the word puzzle. OnCreated draws a word, builds the toy, trades the word for a
 * shorter one if the toy has too few bubbles, and fills wordList, the stock PopText draws on;
 * OnStarted then writes the word into the slots and starts the first idle check. From there
 * SetCurrentCount drives the level: given the number of letters found, it moves the progress bar,
 * the slot marks and the hint check along, or ends the level. LevelComplete leads through a timer
 * to LoadNextLevel.
 */
#include "game/minigames/puzzle/WordPuzzleGame.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/GlobalValues.h"
#include "game/core/MiniGameFrame.h"
#include "game/core/SavedKeys.h"
#include "game/core/UsageReport.h"
#include "game/minigames/puzzle/PopText.h"
#include "game/minigames/puzzle/PuzzleFrame.h"
#include "game/minigames/puzzle/PuzzleLevel.h"

namespace tp {
namespace {

constexpr float kRowShare = 0.17f;    // of the screen's height: the letter slots under the toy
constexpr float kTitleShare = 0.31f;  // the buttons, the banner and the progress bar above it

// The slots stand at a fixed pitch from the row's left end: a short word is moved to the middle.
void CentreRow(GameObject& row, size_t shown) {
    UiRect* rect = row.GetComponent<UiRect>();
    if (!rect || row.ChildCount() < 2 || shown == 0) return;
    const UiRect* first = row.Child(0)->GetComponent<UiRect>();
    const UiRect* second = row.Child(1)->GetComponent<UiRect>();
    if (!first || !second) return;
    const float pitch = second->offset.x - first->offset.x;
    // Each unused slot shifts the row by half a pitch: with a pitch of 112 and two slots unused,
    // the row moves right by 112.
    rect->offset.x = 0.5f * pitch * static_cast<float>(row.ChildCount() - std::min(shown, row.ChildCount()));
}

}  // namespace

// [set-up] ----------------------------------------------------------------------------------------
void WordPuzzleGame::OnCreated() {
    MiniGameFrame* f = frame.Get();
    // The scene builder adds the component first and fills these fields afterwards, so this hook
    // has to run after the builder, not inside AddComponent.
    assert(f && wordParent.Get() && TextMP && hintObj && material && fontMaterial &&
           "the word puzzle's builder left out a scene reference");
    f->titleAnimStart();
    ReportUsage(":MiniGames:PuzzleGame");
    GlobalValues.gameType = GameType::Word;  // before the toy exists: its bubbles choose by it
    Random& random = Engine::Current().GetRandom();
    word = textAsset.Pick(random);
    f->Enter();
    const std::vector<std::string>& models = GlobalValues.wordPuzzlePrefabs;
    GameObject* model = CreatePuzzleModel(models[static_cast<size_t>(random.Range(0, static_cast<int>(models.size())))]);
    if (model) currentModel = Ref<GameObject>(*model);
    totalBubble = TotalBubbles();
    // The word was drawn before the toy existed, so its length is checked only now. Without a toy
    // totalBubble is 0 and the word ends up empty.
    word = FittingWord(textAsset, word, totalBubble, random);

    for (const char c : word) wordList.push_back(c);
    // Fillers from 'a' (97) to 'z' (122), since Range leaves out its upper end. They bring
    // wordList to one letter per bubble: a 4-letter word on 10 bubbles gets six.
    for (int i = static_cast<int>(word.size()); i < totalBubble; ++i) wordList.push_back(static_cast<char>(random.Range(97, 123)));
    AssignColor();
    CurrentWord(0);
    f->SetProgress(0.0f);
    f->ShowLevel(keys::Puzzlelevel.Get());
    if (model)
        if (Camera* camera = Owner().GetComponent<Camera>()) FramePuzzleModel(*camera, *model, kRowShare, kTitleShare);
}

std::string FittingWord(const WordList& list, const std::string& drawn, int bubbles, Random& random) {
    if (static_cast<int>(drawn.size()) <= bubbles) return drawn;
    // Pointers into the list avoid copying the words; they hold because the list does not change
    // during this call.
    std::vector<const std::string*> fitting;
    for (const std::string& w : list.words)
        if (static_cast<int>(w.size()) <= bubbles) fitting.push_back(&w);
    if (fitting.empty()) {
        Log::Error("word puzzle: no word fits a toy of ", bubbles, " bubbles");
        // A negative count is taken as 0, which gives an empty word.
        return drawn.substr(0, static_cast<size_t>(std::max(bubbles, 0)));
    }
    Log::Warn("word puzzle: \"", drawn, "\" is longer than the toy's ", bubbles, " bubbles; drawing another");
    return *fitting[static_cast<size_t>(random.Range(0, static_cast<int>(fitting.size())))];
}

void WordPuzzleGame::OnStarted() {
    canPop = true;
    // The rest scale, to which OnFlipCompletion brings the toy back after the cheer.
    if (GameObject* model = currentModel.Get()) Modelscale = model->GetTransform().LocalScale();
    GameObject* row = wordParent.Get();
    for (size_t i = 0; i < word.size() && i < row->ChildCount(); ++i) {
        GameObject& slot = *row->Child(i);
        // The builder adds a slot's children in a fixed order: tile 0, highlight 1, done marker 2,
        // letter 3. MarkSlot's callers count on the same order.
        if (GameObject* letter = slot.Child(3))
            if (UiText* text = letter->GetComponent<UiText>()) text->text = std::string(1, word[i]);
        slot.SetActive(true);
    }
    CentreRow(*row, word.size());
    CheckForHint();
}

void WordPuzzleGame::AssignColor() { PaintLabelledToy(*this); }

// [letters] ---------------------------------------------------------------------------------------
char WordPuzzleGame::PopText() { return tp::PopText(wordList, Engine::Current().GetRandom(), 'a'); }

char WordPuzzleGame::currentWord() const {
    return currentCount >= 0 && static_cast<size_t>(currentCount) < word.size() ? word[static_cast<size_t>(currentCount)] : '\0';
}

// `value` is the number of letters found. For a 4-letter word, 2 sets the bar to 0.5, marks slot 1
// done and highlights slot 2; 4 fills the bar and completes the level. That last step leaves
// currentCount on the final letter, so canPop is what tells that the word is over.
void WordPuzzleGame::SetCurrentCount(int value) {
    MiniGameFrame* f = frame.Get();
    f->SetProgress(word.empty() ? 1.0f : static_cast<float>(value) / static_cast<float>(word.size()));
    if (value != static_cast<int>(word.size())) {
        hideHint.Raise();
        currentCount = value;
        WordComplete(value - 1);
        CurrentWord(value);
        CheckForHint();
        return;
    }
    f->HideProgress();
    canPop = false;
    LevelComplete();
    hideHint.Raise();
}

// [feedback] --------------------------------------------------------------------------------------

namespace {

// An index outside the row is ignored, so WordComplete(-1) at a count of 0 does nothing. The mark
// starts from the small scale its builder gave it, such as 0.7 for the highlight, and grows to
// `scale`.
void MarkSlot(GameObject* row, int slot, size_t child, float scale) {
    if (!row || slot < 0 || static_cast<size_t>(slot) >= row->ChildCount()) return;
    GameObject* mark = row->Child(static_cast<size_t>(slot))->Child(child);
    if (!mark) return;
    mark->SetActive(true);
    Tweens::Current().ScaleTo(*mark, scale, TweenOptions{.time = 1.0f, .ease = Ease::InOutElastic});
}

}  // namespace

void WordPuzzleGame::CurrentWord(int slot) { MarkSlot(wordParent.Get(), slot, 1, 1.2f); }
void WordPuzzleGame::WordComplete(int slot) { MarkSlot(wordParent.Get(), slot, 2, 0.9f); }

// All checks share lastPopTime, so the reset to 0 by a new one also holds back an older one that
// is still waiting.
void WordPuzzleGame::CheckForHint() { StartSequence(IdleHint(lastPopTime, showHint)); }

// [completion] ------------------------------------------------------------------------------------
void WordPuzzleGame::LevelComplete() { CompletePuzzleLevel(*this, keys::Puzzlelevel); }

void WordPuzzleGame::LoadNextLevel() { LoadWordOrCountLevel(); }

// [frame] -----------------------------------------------------------------------------------------
void WordPuzzleGame::OnUpdate() {
    // IdleHint only zeroes and reads this field; it grows here, and without this line the check
    // would never pass its 5 s.
    lastPopTime += Time::Delta();
    frame->BackKey();
}

}  // namespace tp
