#pragma once
// Random play for robustness runs: taps, slides, swipes and back keys anywhere on whatever scene
// is shown, a few frames each, from a seed so that a failing run can be replayed.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Random.h"

namespace tp {

class Engine;

class Monkey {
public:
    Monkey(Engine& engine, long long events, uint64_t seed);

    // Keeps the run on one scene: whenever play has left it (and no load is pending), `comeBack`
    // is called to load it again. For runs that must meet one scene with all their events.
    void StayOn(int buildIndex, std::function<void()> comeBack);

    void BeforeFrame();
    bool Finished() const { return done_ >= events_ && steps_.empty(); }
    long long EventsDone() const { return done_; }
    // How many events each scene received, by scene name: shows where a run wandered.
    const std::map<std::string, long long>& EventsByScene() const { return byScene_; }

private:
    void Next();

    static constexpr long long kStayLimit = 600;  // events on one screen before a back key

    Engine& engine_;
    Random random_;
    std::string lastScene_;
    int stayOn_ = -1;                             // build index to return to, or -1
    std::function<void()> comeBack_;
    long long stay_ = 0;                          // events since the screen last changed
    long long events_ = 0;
    long long done_ = 0;
    std::deque<std::function<void()>> steps_;
    std::map<std::string, long long> byScene_;
};

}  // namespace tp
