#pragma once
// The one door through which platform services reach the game. Anything may be posted from any
// thread; it runs on the main thread when the platform drains the queue at the start of a frame,
// never inside the frame that posted it. A task posted for a game time runs at the first drain at
// or after that time. A task that throws is logged and the rest still run.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace tp {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Posting, from any thread
    void Post(Task task);
    void PostAt(double gameTime, Task task);

    // Draining, on the main thread; answers how many tasks ran
    size_t Drain(double now);
    size_t Pending() const;
    void Clear();

private:
    struct Entry {
        double due = 0.0;      // game time; -1: the next drain
        uint64_t order = 0;    // posting order, kept among tasks due together
        Task task;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> incoming_;  // guarded by mutex_
    uint64_t nextOrder_ = 0;       // guarded by mutex_
    std::vector<Entry> waiting_;   // main thread: posted for a later time
    std::vector<Entry> running_;   // main thread: this drain's tasks, capacity reused
};

}  // namespace tp
