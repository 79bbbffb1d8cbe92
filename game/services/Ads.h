#pragma once
// The starter placed in the scenes that load first: the first one of the run makes the ad
// service from `myAds`, names it "Ads" and keeps it across scenes; later ones do nothing.
// It sits in tp::services because tp::Ads is the platform's ad interface.

#include <memory>

#include "engine/object/Component.h"

namespace tp {
namespace services {

class Ads : public Cloneable<Ads> {
public:
    Ads() = default;
    explicit Ads(std::shared_ptr<const GameObject> service) : myAds(std::move(service)) {}

    void OnCreated() override;

    std::shared_ptr<const GameObject> myAds;  // the ad service's template
};

}  // namespace services

// The ad service's template: Ads_Script with its AdsProvider.
std::unique_ptr<GameObject> MakeAdsTemplate();
// A starter under `parent` carrying that template, for the scenes that load first.
GameObject& AddAdsStarter(GameObject& parent);

}  // namespace tp
