#pragma once
// Scriptable rewarded ads. A load that succeeds answers loaded; one that fails or is cancelled
// answers failedToLoad. A show that succeeds is watched to its end (opened, earnedReward, closed),
// a cancelled one is closed early (opened, closed), a failed one answers failedToShow. Opened
// comes at the next frame; the rest after the show script's delay.

#include <array>
#include <vector>

#include "engine/platform/Ads.h"
#include "engine/platform/fake/FakeScript.h"

namespace tp {

class FakeAds : public Ads {
public:
    explicit FakeAds(MainThreadQueue& queue) : queue_(queue) {}

    void Load(AdKind kind, const AdRequest& request) override;
    bool IsLoaded(AdKind kind) const override { return At(kind).state == State::Loaded; }
    bool Show(AdKind kind) override;
    void Discard(AdKind kind) override;

    // Script
    FakeScript& LoadScript(AdKind kind) { return At(kind).load; }
    FakeScript& ShowScript(AdKind kind) { return At(kind).show; }
    AdReward reward{"coins", 1.0};

    // Record
    struct Asked {
        AdKind kind = AdKind::RewardedVideo;
        AdRequest request{};
    };
    std::vector<Asked> loads;          // every load that was started
    int Shows(AdKind kind) const { return At(kind).shows; }

private:
    enum class State { Idle, Loading, Loaded, Showing };
    struct Slot {
        State state = State::Idle;
        FakeScript load;
        FakeScript show;
        int shows = 0;
        unsigned serial = 0;  // moves on with each load, so a discarded load answers nothing
    };
    Slot& At(AdKind kind) { return slots_[static_cast<size_t>(kind)]; }
    const Slot& At(AdKind kind) const { return slots_[static_cast<size_t>(kind)]; }

    MainThreadQueue& queue_;
    std::array<Slot, 2> slots_;
};

}  // namespace tp
