/*
 * Runs one level of popping numbers in order, from choosing the toy to moving on. OnCreated draws
 * a first number and a toy by the levels already completed, then lists one number per bubble, and
 * PopNumber hands these out. Each correct tap is to arrive as a call of SetCurrentCount with the
 * next wanted number, which moves the progress bar and completes the level one past the last
 * number. LoadNextLevel raises the count that the next OnCreated reads.
 */
#include "game/minigames/puzzle/CountPuzzleGame.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/core/GlobalValues.h"
#include "game/core/MiniGameFrame.h"
#include "game/core/SavedKeys.h"
#include "game/core/UsageReport.h"
#include "game/minigames/puzzle/PopText.h"
#include "game/minigames/puzzle/PuzzleFrame.h"
#include "game/minigames/puzzle/PuzzleLevel.h"

namespace tp {
namespace {

constexpr float kBottomShare = 0.06f;
constexpr float kTitleShare = 0.31f;

}  // namespace

// The upper bound is left out of the draw: {1, 2} always gives 1, {1, 10} gives 1 to 9 and {1, 70}
// gives 1 to 69.
CountPuzzleGame::Difficulty CountPuzzleGame::DifficultyFor(int completedThisRun) {
    if (completedThisRun <= 0) return {1, 2, 8};
    if (completedThisRun <= 4) return {1, 10, 8};
    return {1, 70, 15};
}

// [set-up] ----------------------------------------------------------------------------------------
void CountPuzzleGame::OnCreated() {
    MiniGameFrame* f = frame.Get();
    assert(f && TextMP && hintObj && material && fontMaterial && "the count puzzle's builder left out a scene reference");
    f->titleAnimStart();
    ReportUsage(":MiniGames:PuzzleGame");
    GlobalValues.gameType = GameType::Count;  // before the toy exists: its bubbles choose by it
    Random& random = Engine::Current().GetRandom();
    const Difficulty d = DifficultyFor(GlobalValues.countPuzzleGame);
    firstNumber = random.Range(d.firstMin, d.firstMax);
    currentCount = firstNumber;
    const std::vector<std::string>& models = GlobalValues.countPuzzlePrefabs;
    // Caps the draw at the list's length, so a short list is not read past its end. The list must
    // hold at least one entry.
    const int choices = std::min(d.models, static_cast<int>(models.size()));
    GameObject* model = CreatePuzzleModel(models[static_cast<size_t>(random.Range(0, choices))]);
    if (model) currentModel = Ref<GameObject>(*model);
    f->Enter();
    // Needs the toy to exist. With 12 bubbles and a first number of 5, `totalCount` is 17 and the
    // list holds 5 to 16.
    totalBubble = TotalBubbles();
    totalCount = totalBubble + firstNumber;
    for (int n = firstNumber; n < totalCount; ++n) numberList.push_back(n);
    AssignColor();
    f->SetProgress(0.0f);
    f->ShowLevel(keys::Puzzlelevel.Get());
    if (model)
        if (Camera* camera = Owner().GetComponent<Camera>()) FramePuzzleModel(*camera, *model, kBottomShare, kTitleShare);
}

void CountPuzzleGame::OnStarted() {
    if (GameObject* model = currentModel.Get()) Modelscale = model->GetTransform().LocalScale();
    CheckForHint();
}

void CountPuzzleGame::AssignColor() { PaintLabelledToy(*this); }

// [numbers] ---------------------------------------------------------------------------------------
int CountPuzzleGame::PopNumber() { return PopText(numberList, Engine::Current().GetRandom(), totalCount); }

void CountPuzzleGame::SetCurrentCount(int value) {
    MiniGameFrame* f = frame.Get();
    // The share of bubbles popped: the wanted number over one past the last would start the bar
    // three-quarters full on a level that counts from 60.
    f->SetProgress(totalBubble > 0 ? static_cast<float>(value - firstNumber) / static_cast<float>(totalBubble) : 1.0f);
    // Starts the idle hint again for the new number.
    CheckForHint();
    currentCount = value;
    // Tested by equality, so the value has to rise one at a time and must not step over
    // `totalCount`.
    if (value == totalCount) {
        f->HideProgress();
        LevelComplete();
    }
}

void CountPuzzleGame::CheckForHint() { StartSequence(IdleHint(lastPopTime, showHint)); }

// [completion] ------------------------------------------------------------------------------------
void CountPuzzleGame::LevelComplete() { CompletePuzzleLevel(*this, keys::Puzzlelevel); }

void CountPuzzleGame::LoadNextLevel() {
    // Raised before the load, so the next level already draws from the harder range.
    ++GlobalValues.countPuzzleGame;
    LoadWordOrCountLevel();
}

void CountPuzzleGame::OnUpdate() {
    lastPopTime += Time::Delta();
    frame->BackKey();
}

}  // namespace tp
