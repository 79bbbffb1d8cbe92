/*
 * Owns the root objects and drives component hooks from creation to destruction. Attach lists a
 * component for updates and Activate runs its created and enabled hooks, or queues it while a
 * build is open; RunStarts then makes it eligible for RunUpdates and RunLateUpdates. Destroy only
 * queues a request, and Sweep later runs the closing hooks and frees the memory. Hooks may change
 * the world while a list is being walked, so loops use indices and removed entries leave null
 * holes until Compact.
 */
#include "engine/object/World.h"

#include <algorithm>
#include <cassert>

namespace tp {

World::~World() { Clear(); }

GameObject& World::CreateRoot(std::string name) {
    // Plain new is needed because the constructor is private: World is a friend, std::make_unique
    // is not.
    sceneRoots_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), this)));
    return *sceneRoots_.back();
}

// Moves the whole tree, even when given a child. Only the owning pointer changes lists, so
// addresses stay valid.
void World::MakePersistent(GameObject& object) {
    GameObject& root = object.Root();
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == sceneRoots_.end()) return;  // already persistent
    persistentRoots_.push_back(std::move(*it));
    sceneRoots_.erase(it);
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject& object) {
    for (auto* roots : {&sceneRoots_, &persistentRoots_})
        for (const auto& r : *roots)
            if (r.get() == &object) return *roots;
    assert(false && "object is not a root of this world");
    return sceneRoots_;
}

GameObject* World::FindRoot(std::string_view name) const {
    // Scene roots are searched first, so they win over a persistent root of the same name.
    for (const auto* roots : {&sceneRoots_, &persistentRoots_})
        for (const auto& r : *roots)
            if (r->Name() == name && !r->IsDestroying()) return r.get();
    return nullptr;
}

GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // For "ui/menu/ok" this looks up root "ui" and passes "menu/ok" on. Without a slash, substr
    // takes the whole path.
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

size_t World::ObjectCount() const {
    size_t n = 0;
    for (const auto* roots : {&sceneRoots_, &persistentRoots_})
        for (const auto& r : *roots) r->Visit([&](const GameObject&) { ++n; }, true);
    return n;
}

// --- Lifecycle -----------------------------------------------------------------------------------

void World::Attach(Component& c) {
    // Remembers the position in updateList_ so Unlist can find the entry without a search.
    // Inactive components are listed too.
    c.worldIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&c);
    if (c.owner_->ActiveInHierarchy()) Activate(c);
}

void World::Activate(Component& c) {
    if (c.destroying_) return;
    if (buildDepth_ > 0) {
        pendingBuild_.push_back(&c);
        return;
    }
    if (!c.owner_->ActiveInHierarchy()) return;
    if (!c.created_) {
        c.created_ = true;
        c.OnCreated();
    }
    // Tested again because OnCreated may have deactivated the object. The flag is set before the
    // hook, so a nested call cannot enable the component twice.
    if (c.enabled_ && !c.enabledCalled_ && c.owner_->ActiveInHierarchy() && !c.destroying_) {
        c.enabledCalled_ = true;
        c.OnEnabled();
        if (!c.started_) pendingStart_.push_back(&c);
    }
}

void World::Deactivate(Component& c) {
    // Pairs each OnDisabled with an earlier OnEnabled; a component that was never enabled gets
    // neither.
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisabled();
    c.StopAllSequences();
}

void World::ObjectActivityChanged(GameObject& object, bool nowActive) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (nowActive) {
            Activate(c);
        } else {
            Deactivate(c);
        }
    }
}

void World::EndBuild() {
    assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
    // Builds nest, and only the outermost end runs the hooks. The list is moved out first so that
    // builds started by those hooks fill a fresh one.
    if (--buildDepth_ > 0) return;
    std::vector<Component*> pending = std::move(pendingBuild_);
    pendingBuild_.clear();
    // Every new component is created before any is enabled, so enabled hooks can rely on the
    // created hooks of their neighbours.
    for (Component* c : pending) {
        if (c->destroying_ || c->created_ || !c->owner_->ActiveInHierarchy()) continue;
        c->created_ = true;
        c->OnCreated();
    }
    for (Component* c : pending) Activate(*c);
}

void World::RunStarts() {
    // Components enabled by a start hook are appended past count and wait for the next call. One
    // enabled twice before starting is queued twice, and started_ stops the second run.
    const size_t count = pendingStart_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || c->destroying_ || !c->ActiveAndEnabled()) continue;
        c->started_ = true;
        c->OnStarted();
    }
    // Components that were inactive stay unstarted; they come back here when enabled again.
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<long>(count));
}

void World::RunUpdates() {
    // Fixed up front, so components attached during the pass are not visited in it.
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->ActiveAndEnabled()) c->OnUpdate();
    }
}

void World::RunLateUpdates() {
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->ActiveAndEnabled()) c->OnLateUpdate();
    }
}

// --- Destruction ---------------------------------------------------------------------------------

void World::Destroy(GameObject& object) {
    // The flag is set only in TearDown, so an object may be queued twice; Sweep then skips the
    // second request.
    if (object.destroying_) return;
    destroyObjects_.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (component.destroying_) return;
    destroyComponents_.emplace_back(component);
}

// Closes in the order disabled, destroyed, marked. OnDestroyed runs only for components whose
// OnCreated ran, and sequences are stopped again in case that hook started some.
void World::TearDown(Component& c) {
    if (c.destroying_) return;
    Deactivate(c);
    if (c.created_) c.OnDestroyed();
    c.destroying_ = true;
    c.StopAllSequences();
}

void World::TearDown(GameObject& object) {
    if (object.destroying_) return;
    // Set before the hooks so a nested call returns at once. Parents are torn down before their
    // children, and nothing is freed here.
    object.destroying_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) TearDown(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
}

void World::Unlist(Component& c) {
    if (c.worldIndex_ >= 0 && static_cast<size_t>(c.worldIndex_) < updateList_.size() &&
        updateList_[static_cast<size_t>(c.worldIndex_)] == &c) {
        // Leaves a hole instead of erasing, which keeps the other indices valid: removing B from
        // A, B, C gives A, null, C, and Compact later moves C to index 1.
        updateList_[static_cast<size_t>(c.worldIndex_)] = nullptr;
        listHasHoles_ = true;
    }
    c.worldIndex_ = -1;
}

namespace {
template <class F>
void ForEachComponent(GameObject& o, F&& f) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) f(*o.ComponentAt(i));
    for (size_t i = 0; i < o.ChildCount(); ++i) ForEachComponent(*o.Child(i), f);
}
}  // namespace

void World::Sweep() {
    // Destroyed hooks may destroy more; keep going until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Taken out before any hook runs, so new Destroy calls collect in the emptied lists for
        // the next round.
        std::vector<Ref<Component>> comps = std::move(destroyComponents_);
        std::vector<Ref<GameObject>> objs = std::move(destroyObjects_);
        destroyComponents_.clear();
        destroyObjects_.clear();

        std::vector<Component*> deadComps;
        for (auto& ref : comps)
            if (Component* c = ref.Get(); c && !c->destroying_) {
                TearDown(*c);
                deadComps.push_back(c);
            }
        std::vector<GameObject*> deadObjs;
        for (auto& ref : objs)
            if (GameObject* o = ref.Get(); o && !o->destroying_) {
                // Marks the whole subtree, so a child requested after its parent is skipped. Only
                // a child requested before its parent reaches deadObjs alongside it.
                TearDown(*o);
                deadObjs.push_back(o);
            }

        // Must come before anything is freed, because the test reads each component.
        std::erase_if(pendingStart_, [](Component* c) { return c->destroying_; });
        std::erase_if(pendingBuild_, [](Component* c) { return c->destroying_; });

        for (Component* c : deadComps) {
            Unlist(*c);
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        for (GameObject* o : deadObjs) {
            // An object whose ancestor also died was already freed with it.
            bool freedWithAncestor = false;
            for (GameObject* other : deadObjs)
                if (other != o && o->IsChildOf(*other)) freedWithAncestor = true;
            if (freedWithAncestor) continue;
            // Clears the subtree's entries first; otherwise updateList_ would keep pointers to
            // freed components.
            ForEachComponent(*o, [this](Component& c) { Unlist(c); });
            auto& siblings = o->parent_ ? o->parent_->children_ : SiblingsOf(*o);
            std::erase_if(siblings, [o](const auto& p) { return p.get() == o; });
        }
    }
    Compact();
}

// Ends the scene but leaves persistent roots alive. The index loop also picks up roots that hooks
// add while it runs.
void World::DestroySceneRoots() {
    for (size_t i = 0; i < sceneRoots_.size(); ++i) TearDown(*sceneRoots_[i]);
    std::erase_if(pendingStart_, [](Component* c) { return c->destroying_; });
    std::erase_if(pendingBuild_, [](Component* c) { return c->destroying_; });
    for (auto& r : sceneRoots_) ForEachComponent(*r, [this](Component& c) { Unlist(c); });
    // Roots made by destroyed hooks belong to the scene being torn down too.
    std::vector<std::unique_ptr<GameObject>> dying = std::move(sceneRoots_);
    sceneRoots_.clear();
    dying.clear();
    // Catches roots created while the old ones were being freed.
    if (!sceneRoots_.empty()) DestroySceneRoots();
    destroyObjects_.clear();
    destroyComponents_.clear();
    Compact();
}

void World::Clear() {
    // Scene objects go first, so their closing hooks still find the persistent ones alive.
    DestroySceneRoots();
    for (size_t i = 0; i < persistentRoots_.size(); ++i) TearDown(*persistentRoots_[i]);
    for (auto& r : persistentRoots_) ForEachComponent(*r, [this](Component& c) { Unlist(c); });
    persistentRoots_.clear();
    pendingStart_.clear();
    pendingBuild_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    Compact();
}

void World::Compact() {
    if (!listHasHoles_) return;
    std::erase(updateList_, nullptr);
    // Erasing shifted the entries, so each component's stored index is renewed for Unlist.
    for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->worldIndex_ = static_cast<int>(i);
    listHasHoles_ = false;
}

}  // namespace tp
