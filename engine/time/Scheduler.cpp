#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/object/Component.h"

namespace tp {

void Scheduler::CallLater(Component& owner, std::string name, double dueTime, std::function<void()> fn) {
    calls_.push_back({Ref<Component>(owner), std::move(name), dueTime, nextOrder_++, std::move(fn)});
}

void Scheduler::CancelCall(const Component& owner, std::string_view name) {
    for (Call& c : calls_)
        if (c.owner.GetHandle() == owner.GetHandle() && c.name == name) c.cancelled = true;
}

bool Scheduler::IsCallPending(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner.GetHandle() == owner.GetHandle() && c.name == name && c.owner.Alive();
    });
}

void Scheduler::Start(Component& owner, std::string name, Sequence sequence, double now, long long frame) {
    if (!sequence.Valid()) return;
    running_.push_back({Ref<Component>(owner), std::move(name), std::move(sequence)});
    // Runs at once up to its first wait. Index, not reference: the body may start others.
    const size_t index = running_.size() - 1;
    ++stepping_;
    Sequence local = std::move(running_[index].sequence);
    const bool alive = local.Step(now, frame, false);
    --stepping_;
    // The vector may have grown; find our entry again by index (it stays in place: entries are
    // only erased by Prune, which never runs while stepping).
    running_[index].sequence = std::move(local);
    if (!alive) running_[index].stopped = true;
    if (stepping_ == 0) Prune();
}

void Scheduler::Stop(const Component& owner, std::string_view name) {
    for (Running& r : running_)
        if (r.owner.GetHandle() == owner.GetHandle() && r.name == name) r.stopped = true;
    if (stepping_ == 0) Prune();
}

void Scheduler::StopAll(const Component& owner) {
    for (Running& r : running_)
        if (r.owner.GetHandle() == owner.GetHandle()) r.stopped = true;
    if (stepping_ == 0) Prune();
}

bool Scheduler::IsRunning(const Component& owner, std::string_view name) const {
    return std::any_of(running_.begin(), running_.end(), [&](const Running& r) {
        return !r.stopped && r.owner.GetHandle() == owner.GetHandle() && r.name == name && r.owner.Alive();
    });
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                             [](const Running& r) { return !r.stopped && r.owner.Alive(); }));
}

void Scheduler::RunDue(double now, long long frame) {
    // Delayed calls that are due, earliest first; calls added meanwhile wait for the next frame.
    std::vector<size_t>& due = dueScratch_;
    due.clear();
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].order < calls_[b].order;
    });
    std::vector<std::function<void()>>& toRun = runScratch_;
    std::vector<Ref<Component>>& owners = ownerScratch_;
    toRun.clear();
    owners.clear();
    for (size_t i : due) {
        calls_[i].cancelled = true;  // taken
        toRun.push_back(std::move(calls_[i].fn));
        owners.push_back(calls_[i].owner);
    }
    // A call may schedule more; those land in calls_, never in this batch.
    const size_t count = toRun.size();
    for (size_t i = 0; i < count; ++i)
        if (owners[i].Alive()) toRun[i]();
    toRun.clear();  // release the captures now
    StepAll(now, frame, false);
}

void Scheduler::RunEndOfFrame(double now, long long frame) { StepAll(now, frame, true); }

void Scheduler::StepAll(double now, long long frame, bool endOfFrame) {
    ++stepping_;
    const size_t count = running_.size();  // started meanwhile: they already ran their first part
    for (size_t i = 0; i < count; ++i) {
        if (running_[i].stopped) continue;
        if (!running_[i].owner.Alive()) {
            running_[i].stopped = true;
            continue;
        }
        Sequence local = std::move(running_[i].sequence);
        const bool alive = local.Step(now, frame, endOfFrame);
        running_[i].sequence = std::move(local);
        if (!alive) running_[i].stopped = true;
    }
    --stepping_;
    Prune();
}

void Scheduler::Prune() {
    std::erase_if(running_, [](const Running& r) { return r.stopped || !r.owner.Alive(); });
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner.Alive(); });
}

void Scheduler::Clear() {
    running_.clear();
    calls_.clear();
}

}  // namespace tp
