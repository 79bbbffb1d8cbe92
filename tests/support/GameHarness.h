#pragma once
// The game booted headless for behaviour tests: the real subsystems and scenes, an in-memory
// store (or a folder), fake platform services, a seeded random source and a fixed 1/60 s step.
// Input goes in as a player's would: presses, slides and keys at screen points or on objects.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/fake/FakePlatform.h"

namespace tp {

class AudioSystem;
class GameObject;
class SavedSettings;

struct HarnessOptions {
    uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;  // none: the store lives in memory
    bool createPersistentObjects = true;           // the home menu's duty: sound service and wallet
};

// Options of a game that starts as a player's does: the home menu creates the persistent objects.
inline HarnessOptions ThroughHome() {
    HarnessOptions options;
    options.createPersistentObjects = false;
    return options;
}

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Parts
    Engine& GetEngine() { return engine_; }
    SavedSettings& Store();
    AudioSystem& Audio();
    FakePlatform& Platform() { return *platform_; }
    const LogCapture& Log() const { return log_; }

    // Time
    void Frame(int count = 1);
    void Run(float seconds);  // whole frames of 1/60 s until at least that much game time passed

    // Scenes
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    void OpenToy(int category, int model);  // the popping scene with that toy

    // Input, at screen pixels (origin bottom left) or on objects
    void Press(glm::vec2 screen);
    void MoveTo(glm::vec2 screen);
    void Release();
    void Tap(glm::vec2 screen);
    bool TapObject(const GameObject& object);               // false when it is not on screen
    bool SlideAcross(const std::vector<GameObject*>& objects);  // one object a frame, then release
    void PressKey(Key key);

    // Looking
    GameObject* Find(std::string_view path) const;
    std::vector<GameObject*> FindAll(std::string_view pattern, bool includeInactive = false) const;
    std::optional<glm::vec2> ScreenPosition(const GameObject& object) const;
    int PlayedCount(std::string_view clipName) const;  // sounds asked for since the last clear
    std::vector<float> PlayedVolumes(std::string_view clipName) const;

private:
    // The fake platform's data folder (shared pictures, screenshots) when the test names none: one
    // per harness, since test programs run side by side. Declared before the engine, so that it
    // is removed after the engine is gone.
    struct OwnFolder {
        OwnFolder();
        ~OwnFolder();
        std::filesystem::path path;
    };

    LogCapture log_;
    OwnFolder platformFolder_;
    Engine engine_;
    std::optional<FakePlatform> platform_;
    glm::vec2 pointer_{0.0f};
    bool held_ = false;
};

}  // namespace tp
