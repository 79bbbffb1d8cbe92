#pragma once
// The ad service object, "Ads", made once per run and kept across scenes. Requesters reach it
// through `current` (null until it starts) and ask it to show a rewarded ad.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class AdsProvider;

class Ads_Script : public Cloneable<Ads_Script> {
public:
    // Requests
    bool IsRewardAdReady() const;     // the video only
    bool CanShowRewardedAd() const;   // a video, or else a rewarded interstitial, is ready
    bool ShowRewardedVideoAd();

    // Hooks
    void OnCreated() override;
    void OnDestroyed() override;

    static inline Ref<Ads_Script> current;
    Ref<AdsProvider> ads;
};

}  // namespace tp
