#pragma once
// Rewarded ads on a desktop, served by the game itself: a load answers after a short delay, and a
// shown ad is a full-screen card ("AdCard") counting down; the reward is earned when the countdown
// ends, and closing the card earlier earns nothing. Loads and shows can be made to fail, to try
// the game's "Ad Not Available" paths. One ad shows at a time.

#include <array>

#include "engine/object/Ref.h"
#include "engine/platform/Ads.h"
#include "engine/platform/MainThreadQueue.h"

namespace tp {

class PlatformCard;

struct LocalAdsOptions {
    float loadDelay = 1.5f;             // seconds of game time from Load to loaded
    float countdown = 5.0f;             // seconds the ad must be watched for its reward
    bool failLoads = false;
    bool failShows = false;
    AdReward reward{"coins", 1.0};
};

class LocalAds : public Ads {
public:
    LocalAds(MainThreadQueue& queue, LocalAdsOptions options) : queue_(queue), options_(std::move(options)) {}

    void Load(AdKind kind, const AdRequest& request) override;
    bool IsLoaded(AdKind kind) const override { return At(kind).state == State::Loaded; }
    bool Show(AdKind kind) override;
    void Discard(AdKind kind) override;

    LocalAdsOptions& Options() { return options_; }
    bool Showing() const;  // an ad card is open

private:
    enum class State { Idle, Loading, Loaded, Showing };
    struct Slot {
        State state = State::Idle;
        unsigned serial = 0;  // moves on with each load, so a discarded load answers nothing
    };
    Slot& At(AdKind kind) { return slots_[static_cast<size_t>(kind)]; }
    const Slot& At(AdKind kind) const { return slots_[static_cast<size_t>(kind)]; }
    void OpenCard(AdKind kind);

    MainThreadQueue& queue_;
    LocalAdsOptions options_;
    std::array<Slot, 2> slots_;
    Ref<PlatformCard> card_;
};

}  // namespace tp
