#pragma once
// Delayed calls and running sequences, each owned by a component through a Ref: when the owner
// dies its entries are dropped without running.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/time/Sequence.h"

namespace tp {

class Component;

class Scheduler {
public:
    // Delayed calls
    void CallLater(Component& owner, std::string name, double dueTime, std::function<void()> fn);
    void CancelCall(const Component& owner, std::string_view name);
    bool IsCallPending(const Component& owner, std::string_view name) const;

    // Sequences
    void Start(Component& owner, std::string name, Sequence sequence, double now, long long frame);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;
    size_t RunningCount() const;

    // Frame loop
    void RunDue(double now, long long frame);   // after the update and the tweens
    void RunEndOfFrame(double now, long long frame);
    void Clear();

private:
    struct Call {
        Ref<Component> owner;
        std::string name;
        double due = 0.0;
        uint64_t order = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Running {
        Ref<Component> owner;
        std::string name;
        Sequence sequence;
        bool stopped = false;
    };

    void StepAll(double now, long long frame, bool endOfFrame);
    void Prune();

    std::vector<Call> calls_;
    std::vector<size_t> dueScratch_;                 // reused every frame: a steady frame allocates nothing
    std::vector<std::function<void()>> runScratch_;
    std::vector<Ref<Component>> ownerScratch_;
    std::vector<Running> running_;
    uint64_t nextOrder_ = 0;
    int stepping_ = 0;  // > 0 while sequences run: stopping then only marks them
};

}  // namespace tp
