/*
 * Runs the slime toy: OnStarted picks a picture and gives the slime a material of its own,
 * ChangeTexture steps through the list, and both draw through ShowPicture. RandomTexture is the
 * index they share. The back key and the back button both end in BackToGallery.
 */
#include "game/minigames/board/SlimeManager.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/core/BackKey.h"
#include "game/core/Buttons.h"
#include "game/core/SceneTable.h"
#include "game/core/UsageReport.h"
#include "game/economy/Coin.h"

namespace tp {

void SlimeManager::OnStarted() {
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
    ReportUsage(":MiniGames:SlimeGame");
    RandomTexture = Engine::Current().GetRandom().Range(0, static_cast<int>(SlimeTexture.size()));
    // The slime's own material: the template's is shared with every later visit.
    if (MeshRenderer* renderer = slimeMesh.Get())
        if (const auto shared = renderer->GetMaterial()) renderer->SetMaterial(shared->Copy());
    // Comes after the material copy, so the picture lands on this slime's material and not on the
    // shared one.
    ShowPicture();
}

void SlimeManager::OnUpdate() {
    HandleBackKey(nullptr, [](GameObject&) {}, [this] { BackToGallery(); });
}

void SlimeManager::ChangeTexture() {
    Click();
    ++RandomTexture;
    // With three pictures, index 2 steps to 3 and wraps to 0. An empty list also gives 0, and
    // ShowPicture returns before using it.
    if (RandomTexture >= static_cast<int>(SlimeTexture.size())) RandomTexture = 0;
    ShowPicture();
}

void SlimeManager::ShowPicture() {
    MeshRenderer* renderer = slimeMesh.Get();
    if (!renderer || SlimeTexture.empty()) return;  // no slime or no pictures in the content
    if (const auto material = renderer->GetMaterial())
        material->SetMainTexture(SlimeTexture[static_cast<size_t>(RandomTexture)]);
}

void SlimeManager::BackToGallery() {
    Click();
    Engine::Current().GetScenes().Load(kGalleryScene);
}

}  // namespace tp
