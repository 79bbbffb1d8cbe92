/*
 * Turns the platform's ad events into an answer for the requester, through VideoDone, and into the
 * next load of the same kind of ad. OnCreated subscribes to both kinds and starts both loads;
 * closes, failures and show attempts lead to further ones. A show call returns only whether the
 * platform accepted it, and the outcome arrives later in the handlers. The failure handlers set
 * the failed flags, and the show methods read them to request afresh before the timed retry is
 * due.
 */
#include "game/services/AdsProvider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/core/GlobalValues.h"
#include "game/economy/OffersConfig.h"

namespace tp {
namespace {

constexpr AdKind kVideo = AdKind::RewardedVideo;
constexpr AdKind kInterstitial = AdKind::RewardedInterstitial;
constexpr const char* kVideoRetry = "RetryRewardedAd";
constexpr const char* kInterstitialRetry = "RetryRewardedInterstitialAd";

AdRequest NewRequest(const std::string& adUnit) { return AdRequest{.adUnit = adUnit, .designedForFamilies = true}; }

}  // namespace

// Looked up on each call and not stored; callers take null to mean that there are no ads to offer.
tp::Ads* AdsProvider::Service() {
    Platform* platform = Platform::Find();
    return platform ? &platform->Ads() : nullptr;
}

void AdsProvider::OnCreated() {
    // Comes before the requests at the end, which read their ad unit ids from GlobalValues.
    OffersConfig::FillGlobalValues();
    tp::Ads* service = Service();
    if (!service) {
        Log::Warn("ads: no platform ad service; rewarded ads stay unavailable");
        return;
    }
    AdEvents& video = service->Events(kVideo);
    video.loaded.Add(*this, &AdsProvider::VideoLoaded);
    video.failedToLoad.Add(*this, &AdsProvider::VideoFailedToLoad);
    video.opened.Add(*this, &AdsProvider::VideoOpening);
    video.failedToShow.Add(*this, &AdsProvider::VideoFailedToShow);
    video.earnedReward.Add(*this, &AdsProvider::RewardUser);
    video.closed.Add(*this, &AdsProvider::RewardAdClosed);
    AdEvents& interstitial = service->Events(kInterstitial);
    interstitial.loaded.Add(*this, &AdsProvider::InterstitialLoaded);
    interstitial.failedToLoad.Add(*this, &AdsProvider::InterstitialFailedToLoad);
    interstitial.opened.Add(*this, &AdsProvider::InterstitialDidPresent);
    interstitial.failedToShow.Add(*this, &AdsProvider::InterstitialFailedToPresent);
    interstitial.earnedReward.Add(*this, &AdsProvider::userEarnedRewardCallback);
    interstitial.closed.Add(*this, &AdsProvider::InterstitialDidDismiss);
    // The subscriptions come first, so that no answer to these loads arrives unheard.
    RequestRewardedAd();
    RequestRewardedInterstitialAd();
}

void AdsProvider::OnDestroyed() {
    if (tp::Ads* service = Service()) {
        service->Discard(kVideo);
        service->Discard(kInterstitial);
    }
}

// --- Requests ------------------------------------------------------------------------------------

bool AdsProvider::IsRewardAdLoaded() const {
    const tp::Ads* service = Service();
    return service && service->IsLoaded(kVideo);
}

bool AdsProvider::CanShowRewardedAd() const {
    const tp::Ads* service = Service();
    // For the video the platform's word is enough. The interstitial also needs the held flag,
    // which drops as soon as a show is accepted.
    return service && (service->IsLoaded(kVideo) || (rewardedInterstitialAd && service->IsLoaded(kInterstitial)));
}

// Waits the current delay and doubles it for the next failure, up to the cap: 10, 20, 40, 80, then
// 120 s, as 160 is cut to 120. `delay` refers to the caller's own field, so the two kinds of ad
// back off separately.
void AdsProvider::RetryLater(const char* name, float& delay, void (*retry)(AdsProvider&)) {
    const float wait = delay;
    delay = std::min(delay * 2.0f, kLongestRetryDelay);
    CallLater(name, wait, [this, retry] { retry(*this); });
}

void AdsProvider::RequestRewardedAd() {
    tp::Ads* service = Service();
    if (!service) return;
    CancelCall(kVideoRetry);  // this request is the retry
    isRewardVideoFailedToLeadandDisplay = false;
    rewardedAd = true;
    service->Load(kVideo, NewRequest(GlobalValues.videoID));
}

void AdsProvider::RequestRewardedInterstitialAd() {
    tp::Ads* service = Service();
    if (!service) return;
    // Drops a pending timed retry, so that a request made earlier by a show or an event is not
    // followed by a second load.
    CancelCall(kInterstitialRetry);
    isRewardInterstitialFailedToLeadandDisplay = false;
    service->Load(kInterstitial, NewRequest(GlobalValues.rewardedInterstitialID));
}

// True means that the platform accepted a show, not that a reward was earned. A video whose load
// failed is requested again for a later call, while this call falls through to the interstitial.
bool AdsProvider::ShowRewardedVideoAd() {
    tp::Ads* service = Service();
    if (!service) return false;
    if (service->IsLoaded(kVideo) && service->Show(kVideo)) return true;
    if (isRewardVideoFailedToLeadandDisplay) {
        service->Discard(kVideo);
        RequestRewardedAd();
        isRewardVideoFailedToLeadandDisplay = false;
    }
    return ShowRewardedInterstitialAd();
}

bool AdsProvider::ShowRewardedInterstitialAd() {
    tp::Ads* service = Service();
    if (!service) return false;
    // Show runs only for an interstitial that is both held and loaded. Clearing the flag then
    // keeps CanShowRewardedAd from offering the same one again.
    if (rewardedInterstitialAd && service->IsLoaded(kInterstitial) && service->Show(kInterstitial)) {
        rewardedInterstitialAd = false;
        return true;
    }
    if (isRewardInterstitialFailedToLeadandDisplay) {
        RequestRewardedInterstitialAd();
        isRewardInterstitialFailedToLeadandDisplay = false;
    }
    Log::Info("Reward based Interstitial ad is not ready yet.");
    return false;
}

// --- Rewarded video ------------------------------------------------------------------------------

void AdsProvider::VideoLoaded() {
    Log::Info("ads: rewarded video loaded");
    // A success ends the back-off: after waits of 10 and 20 s, the next failure waits 10 s again,
    // not 40.
    videoRetryDelay = kFirstRetryDelay;
}

void AdsProvider::VideoFailedToLoad(const std::string& error) {
    Log::Warn("ads: rewarded video failed to load: ", error, "; trying again in ", videoRetryDelay, " s");
    isRewardVideoFailedToLeadandDisplay = true;
    // The warning is logged before this call doubles the delay, so it names the wait really used.
    // The retry discards the failed ad before it loads anew.
    RetryLater(kVideoRetry, videoRetryDelay, [](AdsProvider& p) {
        if (tp::Ads* service = Service()) service->Discard(kVideo);
        p.RequestRewardedAd();
    });
}

void AdsProvider::VideoOpening() { Log::Info("ads: rewarded video opening"); }

void AdsProvider::VideoFailedToShow(const std::string& error) {
    Log::Warn("ads: rewarded video failed to show: ", error);
    isRewardVideoFailedToLeadandDisplay = true;
    // The requester subscribed when the show was accepted; without this answer it would keep
    // listening and be paid by the next ad someone else watches.
    VideoDone.Raise(false);
}

void AdsProvider::RewardUser(const AdReward&) { VideoDone.Raise(true); }

void AdsProvider::RewardAdClosed() {
    // After an earned reward this false follows the true, so a listener must take the first answer
    // as final. When the ad is closed early, false is the only answer.
    VideoDone.Raise(false);
    if (tp::Ads* service = Service()) service->Discard(kVideo);
    rewardedAd = false;
    RequestRewardedAd();
}

// --- Rewarded interstitial -----------------------------------------------------------------------

void AdsProvider::InterstitialLoaded() {
    rewardedInterstitialAd = true;
    interstitialRetryDelay = kFirstRetryDelay;
}

void AdsProvider::InterstitialFailedToLoad(const std::string& error) {
    rewardedInterstitialAd = false;
    Log::Warn("ads: rewarded interstitial failed to load: ", error, "; trying again in ", interstitialRetryDelay,
              " s");
    isRewardInterstitialFailedToLeadandDisplay = true;
    RetryLater(kInterstitialRetry, interstitialRetryDelay,
               [](AdsProvider& p) { p.RequestRewardedInterstitialAd(); });
}

void AdsProvider::InterstitialDidPresent() { RequestRewardedInterstitialAd(); }

void AdsProvider::InterstitialFailedToPresent(const std::string& error) {
    Log::Warn("ads: rewarded interstitial failed to present: ", error);
    isRewardInterstitialFailedToLeadandDisplay = true;
    VideoDone.Raise(false);  // as for the video: the requester stops listening
}

void AdsProvider::userEarnedRewardCallback(const AdReward&) {
    VideoDone.Raise(true);
    if (tp::Ads* service = Service()) service->Discard(kInterstitial);
    RequestRewardedInterstitialAd();
}

void AdsProvider::InterstitialDidDismiss() {
    VideoDone.Raise(false);
    RequestRewardedInterstitialAd();
}

}  // namespace tp
