/*
 * Forwards requesters' calls to the AdsProvider in `ads`; with no provider each request answers
 * false, so callers need not check for one.
 */
#include "game/services/Ads_Script.h"

#include "game/services/AdsProvider.h"

namespace tp {

bool Ads_Script::IsRewardAdReady() const {
    const AdsProvider* provider = ads.Get();
    return provider && provider->IsRewardAdLoaded();
}

bool Ads_Script::CanShowRewardedAd() const {
    const AdsProvider* provider = ads.Get();
    return provider && provider->CanShowRewardedAd();
}

bool Ads_Script::ShowRewardedVideoAd() {
    AdsProvider* provider = ads.Get();
    return provider && provider->ShowRewardedVideoAd();
}

void Ads_Script::OnCreated() { current = Ref<Ads_Script>(this); }

void Ads_Script::OnDestroyed() {
    // A newer object may have taken over `current`, and its entry must stay.
    if (current.Get() == this) current.Reset();
}


}  // namespace tp
