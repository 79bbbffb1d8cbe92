#pragma once
// Every live object of the game: the active scene's roots, the persistent roots that outlive
// scene loads, the update list of components, and the queue of what is destroyed at frame end.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"

namespace tp {

class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Creation
    GameObject& CreateRoot(std::string name);       // a new root of the active scene
    void MakePersistent(GameObject& object);        // moves the object's root to the persistent roots

    // While a build is open, hooks of new components wait, and run when the outermost build
    // closes (created for all, then enabled for all), so a scene builder or a Spawn can wire
    // references before any component acts.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Destruction (deferred to Sweep)
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Roots
    const std::vector<std::unique_ptr<GameObject>>& SceneRoots() const { return sceneRoots_; }
    const std::vector<std::unique_ptr<GameObject>>& PersistentRoots() const { return persistentRoots_; }
    GameObject* FindRoot(std::string_view name) const;   // scene roots first, then persistent
    GameObject* Find(std::string_view path) const;       // "Root/child/grandchild"
    template <class T> T* FindComponent(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const;
    template <class T, class F> void VisitComponents(F&& f, bool includeInactive = false) const;  // no allocation
    size_t ObjectCount() const;

    // Frame loop
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void Sweep();                 // removes what Destroy marked
    void DestroySceneRoots();     // a scene load: tears down every non-persistent root now
    void Clear();                 // shutdown: tears down everything, persistent roots too

private:
    friend class GameObject;
    friend class Component;

    void Attach(Component& c);                       // a component joined an object of this world
    void Activate(Component& c);                     // object became active in hierarchy or c enabled
    void Deactivate(Component& c);                   // the reverse
    void ObjectActivityChanged(GameObject& object, bool nowActive);
    void TearDown(GameObject& object);               // disabled + destroyed hooks for a subtree
    void TearDown(Component& c);
    void Unlist(Component& c);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> persistentRoots_;
    std::vector<Component*> updateList_;             // every attached component, creation order
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingBuild_;           // hooks waiting for the open build to close
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int buildDepth_ = 0;
    bool listHasHoles_ = false;
};

template <class T>
T* World::FindComponent(bool includeInactive) const {
    for (const auto* roots : {&sceneRoots_, &persistentRoots_})
        for (const auto& r : *roots)
            if (T* t = r->template FindInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T, class F>
void World::VisitComponents(F&& f, bool includeInactive) const {
    for (const auto* roots : {&sceneRoots_, &persistentRoots_})
        for (const auto& r : *roots) r->template ForEachInChildren<T>(f, includeInactive);
}

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    VisitComponents<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    return out;
}

}  // namespace tp
