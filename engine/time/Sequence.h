#pragma once
// Timed sequences as C++20 coroutines. A function returning Sequence may co_await:
//   Wait(seconds)       resumes on the first frame at least that much game time later
//   WaitFrames(n)       resumes n frames later
//   WaitEndOfFrame()    resumes after this frame's rendering
//   WaitUntil(pred)     resumes on the first frame the predicate holds
//   another Sequence    runs it to its end first
// A sequence started by a component runs at once up to its first wait; it is stopped when the
// component is disabled or destroyed. Capture nothing that may die earlier than the component.
// Name a WaitUntil predicate as a local before awaiting it: GCC 12 may destroy a lambda written
// inside the co_await expression before the wait takes it.

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace tp {

class Sequence {
public:
    enum class WaitKind { None, Seconds, Frames, EndOfFrame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;                // Seconds: game time to resume at
        long long resumeFrame = 0;            // Frames: frame count to resume at
        std::function<bool()> until;          // Until
        std::coroutine_handle<promise_type> child;  // Child: runs before this resumes
        bool done = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { done = true; return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.promise().done; }

    // Runs the sequence until it waits on something not yet due. Returns false once finished.
    bool Step(double now, long long frame, bool endOfFrame);

    // Awaiting a sequence from another one runs it as a child.
    bool await_ready() const noexcept { return Done(); }
    template <class P> void await_suspend(std::coroutine_handle<P> parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = handle_;
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    Sequence::WaitKind kind;
    double seconds = 0.0;
    long long frames = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter Wait(float seconds);
detail::WaitAwaiter WaitFrames(int frames);
detail::WaitAwaiter WaitEndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace tp
