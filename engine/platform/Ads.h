#pragma once
// Rewarded advertising: a rewarded video and a rewarded interstitial, each loaded, then shown once.
// Every event is raised on the main thread. For one shown ad the order is: opened, then
// earnedReward if it was watched to its end, then closed; a show that fails raises failedToShow
// alone. A shown ad is used up: IsLoaded is false until the next Load answers loaded.

#include <array>
#include <string>
#include <string_view>

#include "engine/event/Event.h"

namespace tp {

enum class AdKind { RewardedVideo, RewardedInterstitial };

struct AdRequest {
    std::string adUnit{};                // the ad unit identifier, configuration of the build
    bool designedForFamilies = false;  // sent as the extra "is_designed_for_families" = "true"
    static constexpr std::string_view kFamiliesExtra = "is_designed_for_families";
};

struct AdReward {
    std::string type{};
    double amount = 0.0;
};

struct AdEvents {
    Event<> loaded;
    Event<const std::string&> failedToLoad;   // the error
    Event<> opened;
    Event<const std::string&> failedToShow;   // the error
    Event<const AdReward&> earnedReward;
    Event<> closed;
};

class Ads {
public:
    virtual ~Ads() = default;

    // Ads; Load while one is loading, loaded or showing is ignored
    virtual void Load(AdKind kind, const AdRequest& request) = 0;
    virtual bool IsLoaded(AdKind kind) const = 0;
    virtual bool Show(AdKind kind) = 0;      // false, and no event, when none is loaded
    virtual void Discard(AdKind kind) = 0;   // drops a loaded or loading ad without events

    // Events
    AdEvents& Events(AdKind kind) { return events_[static_cast<size_t>(kind)]; }

private:
    std::array<AdEvents, 2> events_;
};

}  // namespace tp
