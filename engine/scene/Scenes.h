#pragma once
// The scenes of the game by name and build index. Each is made by a builder function that
// creates its objects (its content, written as code). A load takes effect at the end of the frame:
// the old scene's objects go, the persistent objects stay, the scene-loaded event is raised, then
// the new scene is built.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"

namespace tp {

class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class Scenes {
public:
    using Builder = std::function<void()>;

    explicit Scenes(World& world) : world_(world) {}

    // Registry
    void Register(std::string name, int buildIndex, Builder builder);
    bool Exists(std::string_view name) const;
    bool Exists(int buildIndex) const;
    std::optional<SceneInfo> Lookup(std::string_view name) const;
    std::optional<SceneInfo> Lookup(int buildIndex) const;

    // Loading (at the end of the frame); an unknown scene logs one line and changes nothing.
    bool Load(std::string_view name);
    bool Load(int buildIndex);
    bool LoadPending() const { return pending_ >= 0; }
    const SceneInfo& Active() const { return active_; }

    // Frame loop: performs a requested load.
    void ProcessPendingLoad();
    void LoadNow(int entry);  // tests and boot: tears down and builds at once

    Event<const SceneInfo&> sceneLoaded;  // raised after teardown, before the new scene is built

private:
    struct Entry {
        SceneInfo info;
        Builder builder;
    };
    int IndexOf(std::string_view name) const;
    int IndexOf(int buildIndex) const;

    World& world_;
    std::vector<Entry> entries_;
    SceneInfo active_;
    int pending_ = -1;
};

}  // namespace tp
