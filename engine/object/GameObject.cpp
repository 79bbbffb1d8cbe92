/*
 * Keeps the tree of objects, in which each parent owns its children and components, and builds
 * live copies of templates. An object without a world is a template: its active state is computed
 * on request and its components are not attached to any world. In a world, the active state is
 * cached and pushed down the tree whenever a flag or a parent changes. Spawn copies a whole tree
 * first and then redirects the copied references, using the map filled during the copy.
 */
#include "engine/object/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/object/World.h"

namespace tp {

GameObject::GameObject(std::string name, World* world) : name_(std::move(name)), world_(world) {}

GameObject::~GameObject() {
    // Children first, then components, so a component's destructor can still see its object.
    children_.clear();
    components_.clear();
}

std::unique_ptr<GameObject> GameObject::MakeTemplate(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr));
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

bool GameObject::ActiveInHierarchy() const {
    if (!world_) {  // templates: computed, never cached
        return activeSelf_ && (!parent_ || parent_->ActiveInHierarchy());
    }
    return activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!world_) return;
    // A root has no parent to hold it back, so it counts as having an active one.
    RefreshActive(parent_ ? parent_->ActiveInHierarchy() : true);
}

// Recomputes the cached flag of this subtree and runs enabled / disabled hooks where it changed.
void GameObject::RefreshActive(bool parentActiveInHierarchy) {
    const bool now = activeSelf_ && parentActiveInHierarchy;
    if (now == activeInHierarchy_) {
        return;  // descendants cannot change either
    }
    // The flag is stored before the world is told, so hooks already see the new state, and a
    // parent changes before its children.
    activeInHierarchy_ = now;
    if (world_) world_->ObjectActivityChanged(*this, now);
    // Indexing with a fresh size check keeps the loop valid if a hook adds children and the vector
    // reallocates.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

GameObject* GameObject::Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* o = this;
    // An empty path gives this object. For "a/b" the first pass finds "a" and leaves "b"; for "a/"
    // the rest is empty, so "a" is returned. A missing part makes o null and ends the loop.
    while (!path.empty() && o) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        o = o->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

GameObject& GameObject::AddChild(std::string name) {
    children_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), world_)));
    GameObject& child = *children_.back();
    child.parent_ = this;
    // The child has no components yet, so its cached flag can be set directly without running
    // hooks.
    child.activeInHierarchy_ = ActiveInHierarchy();
    child.transform_.MarkDirty();
    return child;
}

int GameObject::SiblingIndex() const {
    if (!parent_) {
        if (!world_) return 0;
        // Roots have no parent to list them, so their order is kept in the world's list. A
        // template root has neither and reports 0.
        const auto& roots = world_->SiblingsOf(const_cast<GameObject&>(*this));
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return static_cast<int>(i);
        return 0;
    }
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::MoveToIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (parent_) {
        siblings = &parent_->children_;
    } else if (world_) {
        siblings = &world_->SiblingsOf(*this);
    } else {
        return;
    }
    const int from = SiblingIndex();
    const int last = static_cast<int>(siblings->size()) - 1;
    // A negative index or one past the end means the last place: among 4 siblings, both -1 and 9
    // give 3.
    const int to = index < 0 || index > last ? last : index;
    if (from == to) return;
    auto owned = std::move((*siblings)[static_cast<size_t>(from)]);
    siblings->erase(siblings->begin() + from);
    // The index is the final position, counted after the removal. Moving A to 2 in A, B, C, D
    // leaves B, C, D, and the insert gives B, C, A, D.
    siblings->insert(siblings->begin() + to, std::move(owned));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    // A cycle would make objects own each other through unique_ptr, cut off from every root. The
    // check is an assert, so builds with NDEBUG do not make it and callers must keep the rule.
    assert(newParent != this && (!newParent || !newParent->IsChildOf(*this)) && "cannot parent an object under itself");
    assert((!newParent || newParent->world_ == world_) && "parent and child must belong to the same world");
    if (newParent == parent_) return;
    // The world pose is read before parent_ changes, because afterwards it would be worked out
    // from the new parent.
    const glm::vec3 worldPos = transform_.Position();
    const glm::quat worldRot = transform_.Rotation();
    const glm::vec3 worldScale = transform_.WorldScale();

    std::vector<std::unique_ptr<GameObject>>* from = parent_ ? &parent_->children_ : (world_ ? &world_->SiblingsOf(*this) : nullptr);
    assert(from && "a template root cannot be re-parented");
    auto it = std::find_if(from->begin(), from->end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out of the list before the erase; erasing the slot while it still held
    // the pointer would destroy this object in the middle of its own method.
    auto owned = std::move(*it);
    from->erase(it);

    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
    } else {
        world_->sceneRoots_.push_back(std::move(owned));
    }
    if (keepWorldPosition) {
        const Transform* p = transform_.Parent();
        const glm::vec3 parentScale = p ? p->WorldScale() : glm::vec3(1.0f);
        // Local values are solved so that the world pose comes out as before. For scale, a world
        // scale of 6 under a parent of scale 2 becomes a local 3; a parent scale of zero on some
        // axis has no such answer.
        transform_.SetLocalPosition(p ? p->ToLocalPoint(worldPos) : worldPos);
        transform_.SetLocalRotation(p ? glm::inverse(p->Rotation()) * worldRot : worldRot);
        transform_.SetLocalScale(worldScale / parentScale);
    } else {
        transform_.MarkDirty();
    }
    // Activity is refreshed last, when the object already sits in its new list with its new
    // transform, so hooks see the finished move.
    if (world_) RefreshActive(newParent ? newParent->ActiveInHierarchy() : true);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component && !component->owner_ && "a component can be attached once");
    // The owner is set and the component stored before the world attaches it, so code run from
    // there can already use Owner().
    component->owner_ = this;
    components_.push_back(std::move(component));
    Component& c = *components_.back();
    if (world_) world_->Attach(c);
    return c;
}

// --- Spawn and Destroy -------------------------------------------------------------------------

namespace {

void CopyTree(const GameObject& from, GameObject& to, CloneMap& map, std::vector<Component*>& copies) {
    map.Add(&from, &to);
    to.SetTag(from.Tag());
    to.SetLayer(from.Layer());
    to.GetTransform().SetLocal(from.GetTransform().LocalPosition(), from.GetTransform().LocalRotation(),
                               from.GetTransform().LocalScale());
    for (size_t i = 0; i < from.ComponentCount(); ++i) {
        const Component* src = from.ComponentAt(i);
        std::unique_ptr<Component> copy = src->Clone();
        Component* raw = copy.get();
        // The raw pointer stays valid after the move below, since only ownership passes to the
        // object and the component itself does not move.
        map.Add(src, raw);
        to.AddComponent(std::move(copy));
        copies.push_back(raw);
    }
    for (size_t i = 0; i < from.ChildCount(); ++i) {
        const GameObject& child = *from.Child(i);
        GameObject& copy = to.AddChild(child.Name());
        // The copy gets its own active flag before its components are added, so they are attached
        // under the state they will have.
        copy.SetActive(child.ActiveSelf());
        CopyTree(child, copy, map, copies);
    }
}

}  // namespace

GameObject& Spawn(const GameObject& original, GameObject* parent) {
    // A copy joins its parent's world; without a parent in a world, the current engine's world is
    // used.
    World& world = parent && parent->GetWorld() ? *parent->GetWorld() : Engine::Current().GetWorld();
    world.BeginBuild();
    GameObject& root = parent ? parent->AddChild(original.Name()) : world.CreateRoot(original.Name());
    root.SetActive(original.ActiveSelf());
    CloneMap map;
    std::vector<Component*> copies;
    {
        // This must exist before CopyTree clones anything, because the loop below takes from it
        // the handles to redirect. Its block closes before EndBuild.
        RefCopies refs;
        CopyTree(original, root, map, copies);
        // References into the template now point at the copies; any other reference is kept.
        for (Handle* h : refs.Handles())
            if (const Object* from = Object::Resolve(*h))
                if (Object* to = map.Find(from)) *h = to->GetHandle();
    }
    world.EndBuild();
    return root;
}

GameObject& Spawn(const GameObject& original, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    GameObject& copy = Spawn(original, parent);
    // These set the world pose over the copied local one, after the plain Spawn has finished; the
    // copied scale stays.
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    return copy;
}

void Destroy(GameObject& object) {
    // A template belongs to no world, so the call leaves it alone; it goes when the unique_ptr
    // from MakeTemplate does.
    if (object.GetWorld()) object.GetWorld()->Destroy(object);
}

void Destroy(Component& component) {
    if (component.HasOwner() && component.Owner().GetWorld()) component.Owner().GetWorld()->Destroy(component);
}

}  // namespace tp
