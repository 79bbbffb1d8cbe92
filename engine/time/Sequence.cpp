#include "engine/time/Sequence.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace tp {

void Sequence::promise_type::unhandled_exception() {
    // Nothing may cross the frame loop: log and end the sequence.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("sequence stopped by an exception: ", e.what());
    } catch (...) {
        Log::Error("sequence stopped by an unknown exception");
    }
    done = true;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

namespace {

bool Due(const Sequence::promise_type& p, double now, long long frame, bool endOfFrame) {
    switch (p.wait) {
        case Sequence::WaitKind::None: return !endOfFrame;
        case Sequence::WaitKind::Seconds: return !endOfFrame && now >= p.resumeAt;
        case Sequence::WaitKind::Frames: return !endOfFrame && frame >= p.resumeFrame;
        case Sequence::WaitKind::EndOfFrame: return endOfFrame;
        case Sequence::WaitKind::Until: return !endOfFrame && (!p.until || p.until());
        case Sequence::WaitKind::Child: return false;
    }
    return false;
}

// Steps one coroutine and its chain of children. Returns true when h has finished.
bool StepChain(Sequence::Handle h, double now, long long frame, bool endOfFrame) {
    for (;;) {
        auto& p = h.promise();
        if (p.done) return true;
        if (p.wait == Sequence::WaitKind::Child) {
            if (!StepChain(p.child, now, frame, endOfFrame)) return false;
            p.wait = Sequence::WaitKind::None;  // child finished: carry on at once
            p.child = {};
            // A child that ends at the end of the frame hands back to a parent that resumes
            // in the same pass.
            h.resume();
            continue;
        }
        if (!Due(p, now, frame, endOfFrame)) return false;
        p.wait = Sequence::WaitKind::None;
        p.until = nullptr;
        h.resume();
        if (p.done) return true;
        // A child starts at once; any other wait resumes no earlier than the next pass.
        if (p.wait == Sequence::WaitKind::Child) continue;
        return false;
    }
}

}  // namespace

bool Sequence::Step(double now, long long frame, bool endOfFrame) {
    if (!handle_) return false;
    return !StepChain(handle_, now, frame, endOfFrame);
}

void detail::WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    switch (kind) {
        case Sequence::WaitKind::Seconds: p.resumeAt = Time::Now() + seconds; break;
        case Sequence::WaitKind::Frames: p.resumeFrame = Time::FrameCount() + frames; break;
        case Sequence::WaitKind::Until: p.until = std::move(until); break;
        default: break;
    }
}

detail::WaitAwaiter Wait(float seconds) {
    return {.kind = Sequence::WaitKind::Seconds, .seconds = seconds, .frames = 0, .until = {}};
}
detail::WaitAwaiter WaitFrames(int frames) {
    return {.kind = Sequence::WaitKind::Frames, .seconds = 0.0, .frames = frames, .until = {}};
}
detail::WaitAwaiter WaitEndOfFrame() { return {.kind = Sequence::WaitKind::EndOfFrame, .seconds = 0.0, .frames = 0, .until = {}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {.kind = Sequence::WaitKind::Until, .until = std::move(predicate)};
}

}  // namespace tp
