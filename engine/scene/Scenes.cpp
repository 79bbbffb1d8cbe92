/*
 * Keeps builder functions in a registry and swaps one scene for another. Load only notes an
 * entry's index in pending_; ProcessPendingLoad passes it on to LoadNow, which does the whole
 * change in one call. Lookups by name and by number both go through IndexOf, a linear search whose
 * result indexes entries_.
 */
#include "engine/scene/Scenes.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/World.h"

namespace tp {

void Scenes::Register(std::string name, int buildIndex, Builder builder) {
    assert(IndexOf(name) < 0 && "a scene name may be registered once");
    assert((buildIndex < 0 || IndexOf(buildIndex) < 0) && "a build index may be registered once");
    entries_.push_back({{std::move(name), buildIndex}, std::move(builder)});
}

int Scenes::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].info.name == name) return static_cast<int>(i);
    return -1;
}

int Scenes::IndexOf(int buildIndex) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].info.buildIndex == buildIndex) return static_cast<int>(i);
    return -1;
}

bool Scenes::Exists(std::string_view name) const { return IndexOf(name) >= 0; }
bool Scenes::Exists(int buildIndex) const { return buildIndex >= 0 && IndexOf(buildIndex) >= 0; }

std::optional<SceneInfo> Scenes::Lookup(std::string_view name) const {
    const int i = IndexOf(name);
    if (i < 0) return std::nullopt;
    return entries_[static_cast<size_t>(i)].info;
}

std::optional<SceneInfo> Scenes::Lookup(int buildIndex) const {
    const int i = IndexOf(buildIndex);
    if (i < 0) return std::nullopt;
    return entries_[static_cast<size_t>(i)].info;
}

bool Scenes::Load(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Error("cannot load scene \"", name, "\": no such scene");
        return false;
    }
    // A second request before the load takes place replaces the first.
    pending_ = i;
    return true;
}

bool Scenes::Load(int buildIndex) {
    // A negative index is refused before the search, because scenes registered with one share it
    // and IndexOf(-1) would pick the first of them.
    const int i = buildIndex >= 0 ? IndexOf(buildIndex) : -1;
    if (i < 0) {
        Log::Error("cannot load scene at build index ", buildIndex, ": no such scene");
        return false;
    }
    pending_ = i;
    return true;
}

void Scenes::ProcessPendingLoad() {
    if (pending_ < 0) return;
    const int entry = pending_;
    // Cleared before the load, so that a Load called by a listener or builder meanwhile stays
    // pending for the next call.
    pending_ = -1;
    LoadNow(entry);
}

void Scenes::LoadNow(int entry) {
    assert(entry >= 0 && entry < static_cast<int>(entries_.size()));
    if (Engine* engine = Engine::CurrentOrNull()) engine->NotifySceneUnloading();
    world_.DestroySceneRoots();
    // e refers into entries_, so listeners and builders must not register scenes: a push_back
    // could move the entries while e is in use.
    const Entry& e = entries_[static_cast<size_t>(entry)];
    active_ = e.info;
    sceneLoaded.Raise(active_);
    world_.BeginBuild();
    e.builder();
    world_.EndBuild();
}

}  // namespace tp
