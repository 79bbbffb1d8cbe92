/*
 * Drives the game one frame at a time and records which engine is current. Frame() advances the
 * clock first, then interleaves the subsystems' hooks with the world's updates and the scheduler's
 * calls, so later stages see what earlier ones changed. The Time functions read the current
 * engine's clock and so need a live engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace tp {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() : previous_(gCurrent) { gCurrent = this; }

Engine::~Engine() {
    // Objects go before the subsystems they may still talk to in their destroyed hooks.
    world_.Clear();
    scheduler_.Clear();
    systems_.clear();
    // Restored last, so destructors run by the clears above can still reach this engine; nested
    // engines must die in reverse order of creation.
    gCurrent = previous_;
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() { return gCurrent; }

void Engine::NotifySceneUnloading() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading();
}

void Engine::Frame(float deltaSeconds) {
    time_.delta = std::clamp(deltaSeconds, 0.0f, time_.maxDelta);
    time_.now += time_.delta;
    ++time_.frame;

    // Indexed because a hook may add a subsystem: that can reallocate the vector, and the newcomer
    // is still reached in this pass.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPointerEvents();

    // Fixed steps; a long frame runs a few at most rather than spiralling.
    fixedAccumulator_ += time_.delta;
    int steps = 0;
    while (fixedAccumulator_ >= time_.fixedDelta - 1e-6 && steps < 5) {
        fixedAccumulator_ -= time_.fixedDelta;
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(time_.fixedDelta);
        ++steps;
    }
    // Drops the backlog: with a 0.02 step, 0.25 s runs five steps and discards the remaining 0.15.
    if (steps == 5) fixedAccumulator_ = 0.0;

    world_.RunStarts();
    world_.RunUpdates();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterUpdate();
    scheduler_.RunDue(time_.now, time_.frame);

    world_.RunLateUpdates();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterLateUpdate();
    scheduler_.RunEndOfFrame(time_.now, time_.frame);

    world_.Sweep();
    scenes_.ProcessPendingLoad();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
}

double Time::Now() { return Engine::Current().GetTime().now; }
float Time::Delta() { return Engine::Current().GetTime().delta; }
float Time::FixedDelta() { return Engine::Current().GetTime().fixedDelta; }
long long Time::FrameCount() { return Engine::Current().GetTime().frame; }

}  // namespace tp
