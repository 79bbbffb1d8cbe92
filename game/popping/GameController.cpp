/*
 * Runs the popping scene for one chosen toy. OnCreated loads and frames the toy, opens popping and
 * grows the toy in. Pops are counted through SetPopBubbles, and the one that completes the side
 * leads to FlipModel, a swelling tween and OnFlipCompletion, which opens the next side. canPop is
 * false from FlipModel until OnFlipCompletion. Missions listen to the two events raised along that
 * path, and the rating panel hides the toy while it is open.
 */
#include "game/core/SavedKeys.h"
#include "game/core/Buttons.h"
#include "game/core/BackKey.h"
#include "game/core/Celebration.h"
#include "game/core/RatingPanel.h"
#include "game/popping/GameController.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/PackedAssetFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/SavedSettings.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/SceneTable.h"
#include "game/economy/Challenge.h"
#include "game/economy/Coin.h"
#include "game/popping/ModelSetup.h"
#include "game/popping/Pop.h"
#include "game/popping/PoppingScene.h"
#include "game/popping/cameraFollow.h"
#include "game/services/ReviewFlow.h"

namespace tp {

int GameController::TotalBubbles(const GameObject& model) { return CountBubbles(model); }

// Bubbles sit two levels down, toy then group then bubble, so only grandchildren are looked at.
bool GameController::HasBubbleThatPops(const GameObject& model) {
    for (size_t i = 0; i < model.ChildCount(); ++i)
        for (size_t b = 0; b < model.Child(i)->ChildCount(); ++b)
            if (model.Child(i)->Child(b)->GetComponent<Pop>()) return true;
    return false;
}

void GameController::OnCreated() {
    GlobalValues.gameType = GameType::Simple;
    const int c = GlobalValues.currentCategory;
    const int m = GlobalValues.currentModel;
    const std::shared_ptr<GameObject> tpl = LoadToyTemplate({c, m}, Bundle);
    if (!tpl) {
        // canPop stays false from here, while the back key still works because OnUpdate needs no
        // toy.
        Log::Error("popping scene: toy ", c, "/", m, " could not be loaded; nothing to pop");
        return;
    }
    GameObject& model = CreateToy(*tpl);
    currentModel = Ref<GameObject>(model);
    totalBubble = CountBubbles(model);
    if (!HasBubbleThatPops(model))
        Log::Warn("popping scene: toy ", c, "/", m, " has nothing to pop (", totalBubble,
                  " bubble(s), none with a Pop component; were its extras left out of the export?)");
    SetUpDecoration();
    if (Camera* camera = Owner().GetComponent<Camera>()) {
        // Toys without the decoration bar (simple-dimple, artistic, glow and plain ones) take the
        // room it would have used.
        const GameObject* bar = Shader_Color.Get();
        const bool withBar = bar && bar->ActiveSelf();
        FrameModel(*camera, model, withBar ? 0.78f : kFullScreenFraction, withBar ? kDecorationBarShare : kBottomMargin,
                   kPraiseBandShare, 0.95f);
    }

    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
    CheckMissions();

    // Taken before GrowIn shrinks the toy: this is the full scale that the grow-in ends at and
    // each flip returns to. Read after GrowIn, it would hold a twentieth of that.
    Modelscale = model.GetTransform().LocalScale();
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
    canPop = true;
    GrowIn(model);
}

void GameController::GrowIn(GameObject& model) {
    model.GetTransform().SetLocalScale(Modelscale * kGrowInFrom);
    growIn = Tweens::Current().ScaleTo(model, Modelscale, TweenOptions{.time = kGrowInTime, .ease = Ease::OutBack});
}

// Takes the new count, not a step. With 12 bubbles the call with 12 finishes the side; the test is
// for equality, so a caller must not jump past the total.
void GameController::SetPopBubbles(int value) {
    updatePopProgress.Raise();
    popBubbles = value;
    if (value == totalBubble) FlipModel();
}

void GameController::FlipModel() {
    updateCompletionProgress.Raise();
    canPop = false;
    CompletionFeedback();
    GameObject* model = currentModel.Get();
    if (model)
        if (cameraFollow* follow = model->GetComponent<cameraFollow>()) follow->Turn();
    GlobalValues.rotation = !GlobalValues.rotation;
    if (!model) return;
    // A side finished while the toy was still growing in swells from its full size.
    Tweens::Current().Stop(growIn, true);
    Ref<GameController> self(this);
    // The target is 1.2 times the scale at this moment, which is why the grow-in has to be ended
    // first: from half size, the toy would swell only to 0.6 of its full scale.
    Tweens::Current().ScaleTo(*model, model->GetTransform().LocalScale() * 1.2f,
                              TweenOptions{.time = 0.5f,
                                           .ease = Ease::Linear,
                                           .onComplete =
                                               [self] {
                                                   if (GameController* gc = self.Get()) gc->OnFlipCompletion();
                                               },
                                           .callbackOwner = Ref<Object>(this)});
}

void GameController::CompletionFeedback() {
    ReportModelCompleted();
    Cheer(5, PSa, PSb);
}

// The shrink back runs on after popping is open again. The count is reset directly because
// SetPopBubbles would raise the pop event and advance missions for a pop that never happened.
void GameController::OnFlipCompletion() {
    if (GameObject* model = currentModel.Get())
        Tweens::Current().ScaleTo(*model, Modelscale, TweenOptions{.time = 0.5f, .ease = Ease::Linear});
    canPop = true;
    side = -side;
    popBubbles = 0;
    RatingRule();
}

void GameController::CheckMissions() {
    Challenge& store = EnsureChallenge();
    Ref<Challenge> storeRef(store);
    for (Mission* m : store.mission) {
        // The store outlives the scene; a handler only ever runs while both are alive.
        auto step = [storeRef, m] {
            if (storeRef.Get()) m->UpdateProgress();
        };
        // Missions of this one type advance per finished side, the other types per pop.
        if (m->missionType == MissionType::modelComplete) updateCompletionProgress.Add(*this, m, step);
        else updatePopProgress.Add(*this, m, step);
    }
}

// The counter is shared with the step and glow games: whichever moves it from 9 to 10 asks.
void GameController::RatingRule() {
    if (keys::remindLater.Get() != 0) return;
    // The test uses the value before the increment. The counter then runs on past 10, so later
    // sides don't ask again unless it is reset.
    const int before = GlobalValues.modelCompleted++;
    if (before == 9) openRatingPanel();
}

void GameController::openRatingPanel() {
    GameObject* panel = ratingPanel.Get();
    if (!panel) return;
    if (GameObject* model = currentModel.Get()) model->SetActive(false);
    OpenPanel(*panel);
    if (GameObject* stars = starPanel.Get()) PopInStars(*stars);
}

// The toy comes back and the stars are hidden in deactivePanel, which is reached through a Ref so
// that a destroyed controller is skipped.
void GameController::CloseRatingPanel() {
    GameObject* panel = ratingPanel.Get();
    if (!panel) return;
    Ref<GameController> self(this);
    ClosePanel(*panel, *this, [self](GameObject& p) {
        if (GameController* gc = self.Get()) gc->deactivePanel(p);
    });
}

// Declining leaves remindLater as it was, so only the counter keeps the question from coming back.
void GameController::noRating() {
    if (MusicManager* music = MusicManager::controller.Get()) music->click();
    CloseRatingPanel();
}

// Accepting stores remindLater, and from then on RatingRule returns before it counts or asks.
void GameController::yesRating() {
    if (MusicManager* music = MusicManager::controller.Get()) music->click();
    StartSequence("nativeRating", nativeRating());
    CloseRatingPanel();
    keys::remindLater.Set(1);
}

void GameController::deactivePanel(GameObject& panel) {
    if (GameObject* model = currentModel.Get()) model->SetActive(true);
    panel.SetActive(false);
    if (GameObject* stars = starPanel.Get()) HideStars(*stars);
}

void GameController::Back() {
    Click();
    Engine::Current().GetScenes().Load(kGalleryScene);
}

// The back key closes what is open first: the shop, then the rating panel, then the picker.
bool GameController::CloseOpenPanel() {
    // One press closes at most one thing, and OnUpdate leaves for the gallery only when all three
    // are closed.
    if (CloseShopPanelIfOpen()) return true;
    if (IsPanelOpen(ratingPanel.Get())) {
        noRating();
        return true;
    }
    if (GameObject* picker = colorPicker.Get(); IsPanelOpen(picker)) {
        if (GameObject* model = currentModel.Get()) model->SetActive(true);
        picker->SetActive(false);
        return true;
    }
    return false;
}

void GameController::OnUpdate() {
    if (!BackKeyWentDown()) return;
    if (!CloseOpenPanel()) Back();
}

}  // namespace tp
