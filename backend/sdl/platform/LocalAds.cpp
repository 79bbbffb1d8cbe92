/*
 * Takes each kind of ad through idle, loading, loaded and showing, with a card standing for the
 * ad. Load posts a delayed answer, Show opens the card, and the card's countdown and close button
 * lead to the reward and closed events. Each kind has its own slot, but they share one card.
 */
#include "backend/sdl/platform/LocalAds.h"

#include <string>

#include "backend/sdl/platform/PlatformCard.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tp {

void LocalAds::Load(AdKind kind, const AdRequest&) {
    Slot& slot = At(kind);
    if (slot.state != State::Idle) return;
    slot.state = State::Loading;
    // The delayed answer acts only if its serial is still current. Load takes serial 1, Discard
    // moves it to 2 and a new Load to 3: the first answer then finds 3 and drops out, though the
    // slot is loading again.
    const unsigned serial = ++slot.serial;
    queue_.PostAt(Engine::Current().GetTime().now + options_.loadDelay, [this, kind, serial] {
        Slot& s = At(kind);
        if (s.serial != serial || s.state != State::Loading) return;
        if (options_.failLoads) {
            s.state = State::Idle;
            Events(kind).failedToLoad.Raise("No ad is available right now.");
            return;
        }
        s.state = State::Loaded;
        Events(kind).loaded.Raise();
    });
}

bool LocalAds::Show(AdKind kind) {
    Slot& slot = At(kind);
    if (slot.state != State::Loaded) return false;
    // The slot stays loaded, so the same ad can be shown once the other is closed.
    if (card_) {
        Log::Warn("ads: another ad is showing; this one waits");
        return false;
    }
    if (options_.failShows) {
        // A failed show uses up the ad, and still returns true because the failure is reported by
        // the event.
        slot.state = State::Idle;
        queue_.Post([this, kind] { Events(kind).failedToShow.Raise("The ad could not be shown."); });
        return true;
    }
    slot.state = State::Showing;
    OpenCard(kind);
    queue_.Post([this, kind] { Events(kind).opened.Raise(); });
    return true;
}

void LocalAds::Discard(AdKind kind) {
    Slot& slot = At(kind);
    if (slot.state == State::Showing) return;  // a showing ad ends by its card
    slot.state = State::Idle;
    ++slot.serial;
}

bool LocalAds::Showing() const { return static_cast<bool>(card_); }

void LocalAds::OpenCard(AdKind kind) {
    const bool video = kind == AdKind::RewardedVideo;
    PlatformCard& card = PlatformCard::Open("AdCard", video ? "Rewarded Video" : "Rewarded Break",
                                            "Snow is falling on Tinsel Pop!\nWatch to the end to earn your reward.");
    card_ = card;
    // The reward does not end the ad: the slot stays in Showing until the close button is pressed.
    // Closing early stops the countdown, so this callback never runs.
    card.StartCountdown(
        options_.countdown, [](int left) { return "Reward in " + std::to_string(left) + " s"; },
        [this, kind] {
            if (card_) card_->SetStatus("Reward earned!");
            queue_.Post([this, kind] { Events(kind).earnedReward.Raise(options_.reward); });
        });
    card.AddButton("CloseBtn", "Close", kCardRed, [this, kind] {
        if (card_) card_->Close();
        card_ = nullptr;
        // Set before the closed event goes out, so a handler of that event can load the next ad at
        // once.
        At(kind).state = State::Idle;
        queue_.Post([this, kind] { Events(kind).closed.Raise(); });
    });
}

}  // namespace tp
