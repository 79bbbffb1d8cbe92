#pragma once
// The time between frames that the app hands to Engine::Frame. Time spent paused (the window
// minimised or hidden) is left out, so the game resumes where it stopped instead of jumping.

namespace tp {

class FrameClock {
public:
    // Seconds since the previous Tick, less any paused time; 0 on the first tick.
    float Tick(double nowSeconds);
    void Pause(double nowSeconds);
    void Resume(double nowSeconds);
    bool Paused() const { return paused_; }

private:
    double last_ = 0.0;         // time of the previous tick
    double pausedAt_ = 0.0;
    double pausedTotal_ = 0.0;  // paused seconds since the previous tick
    bool started_ = false;
    bool paused_ = false;
};

}  // namespace tp
