/*
 * Picks a random toy, deals its stickers in pairs and judges each tap until the whole toy is
 * popped. OnCreated builds the toy, counts its bubbles and calls AssignColor, which needs that
 * count. After that, TryPop decides whether a tapped bubble goes down, while SetPopBubbles
 * separately receives the running total, moves the progress bar and ends the level. The two meet
 * only in the bubbles: FirstPair and PoppedMaterialName hold the open pair, popBubbles the
 * progress.
 */
#include "game/minigames/puzzle/MatchPuzzleGame.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "game/core/GlobalValues.h"
#include "game/core/MiniGameFrame.h"
#include "game/core/SavedKeys.h"
#include "game/core/UsageReport.h"
#include "game/minigames/puzzle/PopMatchPuzzle.h"
#include "game/minigames/puzzle/PuzzleFrame.h"
#include "game/minigames/puzzle/PuzzleLevel.h"

namespace tp {
namespace {

constexpr float kBottomShare = 0.06f;
constexpr float kTitleShare = 0.31f;

}  // namespace

// [set-up] ----------------------------------------------------------------------------------------
void MatchPuzzleGame::OnCreated() {
    MiniGameFrame* f = frame.Get();
    assert(f && material && "the match puzzle's builder left out a scene reference");
    ReportUsage(":MiniGames:MatchPairGame");
    GlobalValues.gameType = GameType::Match;  // before the toy exists: its bubbles choose by it
    f->Enter();
    Random& random = Engine::Current().GetRandom();
    const std::vector<std::string>& models = GlobalValues.MatchPuzzlePrefabs;
    GameObject* model = CreatePuzzleModel(models[static_cast<size_t>(random.Range(0, static_cast<int>(models.size())))]);
    if (model) currentModel = Ref<GameObject>(*model);
    // Order matters from here: the count reads currentModel, the pair number reads the count, and
    // AssignColor reads both the model and the pair number.
    totalBubble = TotalBubbles();
    // Integer division leaves an odd bubble out: 7 bubbles make 3 pairs, and AssignColor gives the
    // seventh a sticker already in use.
    No_PairBubbles = totalBubble / 2;
    AssignColor();
    f->SetProgress(0.0f);
    f->ShowLevel(keys::MatchPuzzlelevel.Get());
    f->titleAnimStart();
    if (model)
        if (Camera* camera = Owner().GetComponent<Camera>()) FramePuzzleModel(*camera, *model, kBottomShare, kTitleShare);
}

void MatchPuzzleGame::OnStarted() {
    if (GameObject* model = currentModel.Get()) Modelscale = model->GetTransform().LocalScale();
}

void MatchPuzzleGame::AssignColor() {
    GameObject* model = currentModel.Get();
    if (!model) return;
    materials = RowMaterials(*model, *material);

    // Distinct stickers, one per pair. A toy with more pairs than stickers breaks the content
    // rules; its extra pairs reuse stickers rather than drawing for ever.
    Random& random = Engine::Current().GetRandom();
    const int stickers = GlobalValues.TotalStickers;
    if (No_PairBubbles > stickers)
        Log::Error("match puzzle: ", No_PairBubbles, " pairs but only ", stickers, " stickers; some repeat");
    TakeMaterial.clear();
    for (int k = 0; k < No_PairBubbles; ++k) {
        // Redrawing can end only while an unused sticker remains, so just the first draws must
        // differ. With 3 stickers and 5 pairs, k = 0 to 2 are distinct, while 3 and 4 accept
        // whatever comes.
        const bool mustDiffer = k < stickers;
        do {
            randomNo = random.Range(0, stickers);
        } while (mustDiffer && std::find(TakeMaterial.begin(), TakeMaterial.end(), randomNo) != TakeMaterial.end());
        TakeMaterial.push_back(randomNo);
    }

    // The first half carries the pairs in order, the second half repeats them in the same order.
    NewValue = 0;
    for (size_t r = 0; r < model->ChildCount(); ++r) {
        GameObject& row = *model->Child(r);
        for (size_t b = 0; b < row.ChildCount(); ++b) {
            // NewValue runs on across rows, so twins may lie in different rows. With 8 bubbles and
            // 4 pairs, bubble 4 wraps to entry 0 and matches bubble 0.
            if (NewValue == No_PairBubbles) NewValue = 0;
            GameObject& bubble = *row.Child(b);
            NextNo = TakeMaterial.empty() ? 0 : TakeMaterial[static_cast<size_t>(NewValue)];
            Sticker = Assets::Get().Load<Texture>("Stickers/" + std::to_string(NextNo));
            if (MeshRenderer* mesh = bubble.GetComponent<MeshRenderer>()) {
                // Each bubble gets its own copy, because the sticker texture set below must not
                // reach the others through the shared template.
                auto stickered = material->Copy();
                stickered->SetColor(glm::vec4(1.0f));
                stickered->SetMainTexture(Sticker);
                mesh->SetMaterial(stickered);
            }
            bubble.SetName(std::to_string(NextNo));
            // The bubble's first child takes the row's colour; rows beyond the list reuse its last
            // material.
            if (GameObject* ring = bubble.Child(0))
                if (MeshRenderer* mesh = ring->GetComponent<MeshRenderer>(); mesh && !materials.empty())
                    mesh->SetMaterial(materials[std::min(r, materials.size() - 1)]);
            ++NewValue;
        }
    }
    if (MeshRenderer* base = BaseMesh(*model)) base->materials = materials;
}

// [taps] ------------------------------------------------------------------------------------------
bool MatchPuzzleGame::TryPop(int s, const GameObject& bubble) {
    // With 4 open, a tap on 4 closes the pair and a tap on 7 is refused, leaving 4 still awaited.
    if (FirstPair && s == PoppedMaterialName) {
        FirstPair = false;
        return true;
    }
    if (FirstPair) {
        ShakeModel();
        return false;
    }
    // A bubble whose sticker has no unpopped twin (the last of a toy with an odd count) closes
    // its own pair: opening one would leave every other bubble shaking for ever.
    FirstPair = HasUnpoppedTwin(s, bubble);
    // Stored even when no pair opens, which does no harm: the number is compared only while
    // FirstPair is true.
    PoppedMaterialName = s;
    return true;
}

// The tapped bubble must be excluded, since it is still unpopped while TryPop asks and would count
// as its own twin.
bool MatchPuzzleGame::HasUnpoppedTwin(int sticker, const GameObject& except) const {
    const GameObject* model = currentModel.Get();
    if (!model) return false;
    for (const GameObject* b : BubblesInRowOrder(*model)) {
        if (b == &except) continue;
        const PopMatchPuzzle* p = b->GetComponent<PopMatchPuzzle>();
        if (p && !p->isPoped && p->StickerNumber() == sticker) return true;
    }
    return false;
}

// Takes the new total, not an increment: 6 of 8 shows 0.75. A toy without bubbles shows a full bar
// instead of dividing by zero.
void MatchPuzzleGame::SetPopBubbles(int value) {
    MiniGameFrame* f = frame.Get();
    f->SetProgress(totalBubble > 0 ? static_cast<float>(value) / static_cast<float>(totalBubble) : 1.0f);
    popBubbles = value;
    if (value == totalBubble) {
        f->HideProgress();
        LevelComplete();
    }
}

// [completion] ------------------------------------------------------------------------------------
void MatchPuzzleGame::LevelComplete() { CompletePuzzleLevel(*this, keys::MatchPuzzlelevel); }

void MatchPuzzleGame::LoadNextLevel() { Engine::Current().GetScenes().Load("MatchPuzzle"); }

void MatchPuzzleGame::OnUpdate() { frame->BackKey(); }

}  // namespace tp
