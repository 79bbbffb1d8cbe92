/*
 * Makes the ad service once per run and builds the template it comes from. GlobalValues.adsActive
 * is the guard that starters in different scenes share.
 */
#include "game/services/Ads.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "game/core/GlobalValues.h"
#include "game/services/AdsProvider.h"
#include "game/services/Ads_Script.h"

namespace tp {
namespace services {

void Ads::OnCreated() {
    // A starter without a template leaves the flag unset, so a later one can still make the
    // service.
    if (GlobalValues.adsActive || !myAds) return;
    GlobalValues.adsActive = true;
    GameObject& service = Spawn(*myAds);
    service.SetName("Ads");
    Engine::Current().GetWorld().MakePersistent(service);
}

}  // namespace services

std::unique_ptr<GameObject> MakeAdsTemplate() {
    auto root = GameObject::MakeTemplate("Ads");
    AdsProvider& provider = root->AddComponent<AdsProvider>();
    Ads_Script& script = root->AddComponent<Ads_Script>();
    // Without this link Ads_Script finds no provider and answers false to its requests.
    script.ads = Ref<AdsProvider>(provider);
    return root;
}

GameObject& AddAdsStarter(GameObject& parent) {
    GameObject& starter = parent.AddChild("AdsStarter");
    starter.AddComponent<services::Ads>(std::shared_ptr<const GameObject>(MakeAdsTemplate()));
    return starter;
}

}  // namespace tp
