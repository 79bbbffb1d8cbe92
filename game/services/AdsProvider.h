#pragma once
// The part of the ad service that talks to the platform's ads: it keeps one rewarded video and
// one rewarded interstitial loading, shows the video first and the interstitial when no video is
// ready, and tells whoever asked through VideoDone whether the reward was earned. It pays nothing
// itself. For one shown ad an earned reward is reported (true) before the close (false).
// A load that fails is tried again after 10 s, then after twice as long each time, up to 2 min,
// so that one bad moment of the network does not leave the run without ads.

#include <string>

#include "engine/event/Event.h"
#include "engine/object/Component.h"

namespace tp {

class Ads;
struct AdReward;

using VideoWatched = Event<bool>;  // status: true when the reward was earned

class AdsProvider : public Cloneable<AdsProvider> {
public:
    // Requests
    bool IsRewardAdLoaded() const;           // the video only; the interstitial is not asked
    bool CanShowRewardedAd() const;          // a video is loaded or an interstitial is held
    bool ShowRewardedVideoAd();              // false when neither ad could be shown
    bool ShowRewardedInterstitialAd();
    void RequestRewardedAd();
    void RequestRewardedInterstitialAd();

    // Hooks
    void OnCreated() override;
    void OnDestroyed() override;

    static inline VideoWatched VideoDone;

    bool rewardedAd = false;                 // a rewarded video has been asked for and not yet closed
    bool rewardedInterstitialAd = false;     // an interstitial is loaded and held
    bool isRewardVideoFailedToLeadandDisplay = false;
    bool isRewardInterstitialFailedToLeadandDisplay = false;

    static constexpr float kFirstRetryDelay = 10.0f;   // seconds after the first failed load
    static constexpr float kLongestRetryDelay = 120.0f;
    float videoRetryDelay = kFirstRetryDelay;          // the wait before the next retry
    float interstitialRetryDelay = kFirstRetryDelay;

private:
    // Rewarded video
    void VideoLoaded();
    void VideoFailedToLoad(const std::string& error);
    void VideoOpening();
    void VideoFailedToShow(const std::string& error);
    void RewardUser(const AdReward& reward);
    void RewardAdClosed();

    // Rewarded interstitial
    void InterstitialLoaded();
    void InterstitialFailedToLoad(const std::string& error);
    void InterstitialDidPresent();
    void InterstitialFailedToPresent(const std::string& error);
    void userEarnedRewardCallback(const AdReward& reward);
    void InterstitialDidDismiss();

    // Retries
    void RetryLater(const char* name, float& delay, void (*retry)(AdsProvider&));

    static Ads* Service();
};

}  // namespace tp
