#include "game/popping/GameController.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/PackedAssetFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"
#include "game/popping/Appreciation.h"
#include "game/popping/PoppingScene.h"
#include "game/popping/cameraFollow.h"
#include "engine/render/Camera.h"

namespace tp {

int GameController::TotalBubbles(const GameObject& model) {
    int total = 0;
    for (size_t i = 0; i < model.ChildCount(); ++i) total += static_cast<int>(model.Child(i)->ChildCount());
    return total;
}

std::shared_ptr<GameObject> GameController::LoadTemplate(int category, int model) {
    if (GlobalValues.IsAssetCreated(category)) {
        PackedAssetFile::ReleaseAll();
        Bundle = PackedAssetFile::Open("prefabs" + std::to_string(category));
        if (!Bundle) return nullptr;
        return Bundle->Load<GameObject>(std::to_string(category) + std::to_string(model));
    }
    return Assets::Get().Load<GameObject>("Prefabs/" + std::to_string(category) + "/" + std::to_string(model));
}

void GameController::OnCreated() {
    GlobalValues.gameType = GameType::Simple;
    const int c = GlobalValues.currentCategory;
    const int m = GlobalValues.currentModel;
    const std::shared_ptr<GameObject> tpl = LoadTemplate(c, m);
    if (!tpl) {
        Log::Error("popping scene: toy ", c, "/", m, " could not be loaded; nothing to pop");
        return;
    }
    GameObject& model = Spawn(*tpl);
    currentModel = Ref<GameObject>(model);
    model.AddComponent<cameraFollow>();
    totalBubble = TotalBubbles(model);
    if (Camera* camera = Owner().GetComponent<Camera>()) FrameModel(*camera, model, 0.78f);

    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
    if (GameObject* wallet = GlobalValues.CoinPnlRef.Get())
        if (GameObject* body = wallet->Child(0)) shopPanel = Ref<GameObject>(body->Child(0));

    Modelscale = model.GetTransform().LocalScale();
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
    canPop = true;
}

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
        if (cameraFollow* follow = model->GetComponent<cameraFollow>()) follow->RotateMode = true;
    GlobalValues.rotation = !GlobalValues.rotation;
    if (!model) return;
    Ref<GameController> self(this);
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
    const int c = GlobalValues.currentCategory;
    if (Platform* p = Platform::Find()) {
        const std::string category = c >= 0 && static_cast<size_t>(c) < GlobalValues.categories.size()
                                         ? GlobalValues.categories[static_cast<size_t>(c)]
                                         : std::to_string(c);
        p->Analytics().DesignEvent(std::string(p->Application().ProductName()) + ":" +
                                   std::string(p->Application().Version()) + ":ModelCompleted:" + category + ":" +
                                   std::to_string(GlobalValues.currentModel));
    }
    if (MusicManager* music = MusicManager::controller.Get()) music->completionSound();
    if (Appreciation* praise = Appreciation::instance.Get()) praise->Appreciate();
    if (Coin* coin = Coin::Instance.Get()) coin->AddCoins(5, false);
    if (ParticleSystem* a = PSa.Get()) a->Play();
    if (ParticleSystem* b = PSb.Get()) b->Play();
}

void GameController::OnFlipCompletion() {
    if (GameObject* model = currentModel.Get())
        Tweens::Current().ScaleTo(*model, Modelscale, TweenOptions{.time = 0.5f, .ease = Ease::Linear});
    canPop = true;
    side = -side;
    popBubbles = 0;
}

void GameController::Back() {
    if (MusicManager* music = MusicManager::controller.Get()) music->click();
    Engine::Current().GetScenes().Load(kGalleryScene);
}

// The back key closes what is open first, the shop before anything of the scene's own.
bool GameController::CloseOpenPanel() {
    if (GameObject* shop = shopPanel.Get(); shop && shop->ActiveSelf()) {
        if (Coin* coin = Coin::Instance.Get()) coin->HideShopPanel();
        return true;
    }
    return false;
}

void GameController::OnUpdate() {
    const Input* input = Input::Current();
    if (!input || !input->KeyWentDown(Key::Escape)) return;
    if (!CloseOpenPanel()) Back();
}

}  // namespace tp
