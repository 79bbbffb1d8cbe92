#pragma once
// The running engine: the world of objects, the scenes, time, the scheduler of delayed calls and
// sequences, the random source, and the subsystems. One engine is current at a time; the game
// reaches it through Engine::Current(). Frame() runs one frame in the design's frame order.

#include <cassert>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Subsystem.h"
#include "engine/object/World.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace tp {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();         // asserts that an engine exists
    static Engine* CurrentOrNull();

    // Parts
    World& GetWorld() { return world_; }
    Scenes& GetScenes() { return scenes_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Random& GetRandom() { return random_; }
    TimeState& GetTime() { return time_; }

    // Size in pixels of the game's viewport: the reference 1080 x 1920 when headless, the
    // letterboxed area of the window otherwise.
    glm::vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

    // Subsystems, found by type; the engine owns them and calls them in the order added.
    template <class T> T& Add(std::unique_ptr<T> system);
    template <class T, class... A> T& Emplace(A&&... args) { return Add(std::make_unique<T>(std::forward<A>(args)...)); }
    template <class T> T* Find() const;
    template <class T> T& Get() const;  // asserts it exists

    // Frame loop
    void Frame(float deltaSeconds);
    void NotifySceneUnloading();
    void Quit() { quitRequested_ = true; }
    void CancelQuit() { quitRequested_ = false; }  // robustness runs play on past the exit panel
    bool QuitRequested() const { return quitRequested_; }

private:
    World world_;
    Scenes scenes_{world_};
    Scheduler scheduler_;
    Random random_;
    TimeState time_;
    glm::vec2 screenSize_{1080.0f, 1920.0f};
    std::vector<std::unique_ptr<Subsystem>> systems_;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

template <class T>
T& Engine::Add(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
T* Engine::Find() const {
    for (const auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

template <class T>
T& Engine::Get() const {
    T* t = Find<T>();
    assert(t && "this subsystem was not added to the engine");
    return *t;
}

}  // namespace tp
