#pragma once
// An object of the game: a name, a tag, a layer, a Transform, its components and ordered children.
// Parents own their children and their components. Objects of a World take part in the frame
// loop; objects made with MakeTemplate() stand outside it and serve as templates for Spawn.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"

namespace tp {

class GameObject : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A detached object tree outside the frame loop (a template); its components get no hooks.
    static std::unique_ptr<GameObject> MakeTemplate(std::string name);

    // Identity
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    // Activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsTemplate() const { return world_ == nullptr; }
    bool IsDestroying() const { return destroying_; }
    World* GetWorld() const { return world_; }

    // Transform
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // Hierarchy
    GameObject* Parent() const { return parent_; }
    GameObject& Root();
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const;                  // null when out of range
    GameObject* FindChild(std::string_view name) const;     // direct child by name
    GameObject* Find(std::string_view path) const;          // "a/b/c" below this object
    GameObject& AddChild(std::string name);                 // a new empty child, last in order
    int SiblingIndex() const;
    void MoveToIndex(int index);
    void MoveToEnd() { MoveToIndex(-1); }
    void MoveToStart() { MoveToIndex(0); }
    // Moves this object under newParent (null: to the scene's roots), last in order.
    void SetParent(GameObject* newParent, bool keepWorldPosition = true);
    bool IsChildOf(const GameObject& ancestor) const;
    std::string Path() const;  // names from the root, joined by '/'

    // Components
    template <class T, class... A> T& AddComponent(A&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T> T* GetComponent() const;
    template <class T> T* FindInChildren(bool includeInactive = false) const;
    template <class T> T* FindInParents() const;
    template <class T> std::vector<T*> FindAllInChildren(bool includeInactive = false) const;
    // Calls f(T&) for each T of this object and its children, in hierarchy order, allocating nothing.
    template <class T, class F> void ForEachInChildren(F&& f, bool includeInactive = false) const;
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t i) const { return components_[i].get(); }

private:
    friend class World;
    GameObject(std::string name, World* world);

    template <class F> void Visit(F&& f, bool includeInactive) const;
    void RefreshActive(bool parentActiveInHierarchy);

    std::string name_;
    std::string tag_;  // empty: no tag
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // cached; kept by SetActive and SetParent
    bool destroying_ = false;
    World* world_ = nullptr;          // null for templates
    GameObject* parent_ = nullptr;    // the parent owns this object
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Copies a template (or any object) with its children and components, the copy keeping the
// name. The copy joins parent's world (or the active scene's roots when parent is null) and its
// components are created and enabled after the whole tree is built.
GameObject& Spawn(const GameObject& original, GameObject* parent = nullptr);
GameObject& Spawn(const GameObject& original, glm::vec3 position, glm::quat rotation, GameObject* parent = nullptr);

// Removal at the end of the frame, with children and components.
void Destroy(GameObject& object);
void Destroy(Component& component);

// ---------------------------------------------------------------------------------------------

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    AddComponent(std::move(owned));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <class F>
void GameObject::Visit(F&& f, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy() && !IsTemplate()) return;
    if (!includeInactive && IsTemplate() && !activeSelf_) return;
    f(*this);
    for (const auto& child : children_) child->Visit(f, includeInactive);
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
    T* found = nullptr;
    Visit([&](const GameObject& o) {
        if (!found) found = o.GetComponent<T>();
    }, includeInactive);
    return found;
}

template <class T>
T* GameObject::FindInParents() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T, class F>
void GameObject::ForEachInChildren(F&& f, bool includeInactive) const {
    Visit([&](const GameObject& o) {
        for (const auto& c : o.components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) f(*t);
    }, includeInactive);
}

template <class T>
std::vector<T*> GameObject::FindAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInChildren<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    return out;
}

}  // namespace tp
