/*
 * Plays out ad loads and shows from scripts, with one slot per ad kind holding its state, scripts
 * and serial. Load and Show change the slot at once and post the events to the queue, so listeners
 * hear of them in a later drain. A slot must be Loaded before Show accepts it, and it is Idle
 * again once the show ends or fails.
 */
#include "engine/platform/fake/FakeAds.h"

namespace tp {

void FakeAds::Load(AdKind kind, const AdRequest& request) {
    Slot& slot = At(kind);
    if (slot.state != State::Idle) return;
    slot.state = State::Loading;
    loads.push_back({kind, request});
    const unsigned serial = ++slot.serial;
    PostAnswer(queue_, slot.load, [this, kind, serial] {
        Slot& s = At(kind);
        // Load gives serial 1, Discard moves it to 2 and a second Load to 3: the first answer
        // still carries 1 and is dropped, though the state is Loading again.
        if (s.serial != serial || s.state != State::Loading) return;
        // The load script is read when the answer runs, whereas Show fixes its outcome at the
        // call.
        if (s.load.outcome == FakeOutcome::Succeed) {
            s.state = State::Loaded;
            Events(kind).loaded.Raise();
        } else {
            s.state = State::Idle;
            Events(kind).failedToLoad.Raise(s.load.outcome == FakeOutcome::Fail ? "No fill." : "Load cancelled.");
        }
    });
}

bool FakeAds::Show(AdKind kind) {
    Slot& slot = At(kind);
    if (slot.state != State::Loaded) return false;
    ++slot.shows;
    const FakeOutcome outcome = slot.show.outcome;
    const unsigned serial = slot.serial;
    if (outcome == FakeOutcome::Fail) {
        slot.state = State::Idle;
        PostAnswer(queue_, slot.show, [this, kind] { Events(kind).failedToShow.Raise("The ad could not be shown."); });
        return true;
    }
    slot.state = State::Showing;
    // Posted before the closing answer, so opened still comes first when the show script has no
    // delay.
    queue_.Post([this, kind] { Events(kind).opened.Raise(); });
    PostAnswer(queue_, slot.show, [this, kind, outcome, serial] {
        Slot& s = At(kind);
        if (s.serial != serial || s.state != State::Showing) return;
        // Idle is set before the events are raised, so a listener can load the next ad from within
        // closed.
        s.state = State::Idle;
        if (outcome == FakeOutcome::Succeed) Events(kind).earnedReward.Raise(reward);
        Events(kind).closed.Raise();
    });
    return true;
}

void FakeAds::Discard(AdKind kind) {
    Slot& slot = At(kind);
    if (slot.state == State::Showing) return;  // a showing ad closes by itself
    slot.state = State::Idle;
    ++slot.serial;
}

}  // namespace tp
