/*
 * Turns clock readings into frame lengths, subtracting the seconds spent between Pause and Resume.
 */
#include "backend/sdl/FrameClock.h"

#include <algorithm>

namespace tp {

float FrameClock::Tick(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        pausedTotal_ = 0.0;
        return 0.0f;
    }
    double paused = pausedTotal_;
    if (paused_) {
        paused += now - pausedAt_;
        // Moving the pause start to now stops a later Resume from subtracting the same seconds
        // again.
        pausedAt_ = now;
    }
    // Last tick at 10, paused from 12 to 15, ticked at 16: 16 - 10 - 3 gives 3 seconds.
    const double delta = std::max(0.0, now - last_ - paused);
    last_ = now;
    pausedTotal_ = 0.0;
    return paused_ ? 0.0f : static_cast<float>(delta);
}

void FrameClock::Pause(double now) {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = now;
}

void FrameClock::Resume(double now) {
    if (!paused_) return;
    paused_ = false;
    pausedTotal_ += now - pausedAt_;
}

}  // namespace tp
