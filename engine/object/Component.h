#pragma once
// A piece of behaviour or data attached to a GameObject. The hooks run in this order over a
// component's life: created (the first time its object is active), enabled, started (before its
// first update), then update / late update each frame while active and enabled, disabled, destroyed.
//
// Components are copied by Spawn through Clone(); derive from Cloneable<Derived> to get it.

#include <memory>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/fwd.h"

namespace tp {

class CloneMap;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies the enabled flag only; the copy is unattached
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // Owner
    GameObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    bool HasOwner() const { return owner_ != nullptr; }

    // Enabled flag; a component acts only while enabled and its object is active in the hierarchy.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool ActiveAndEnabled() const;

    // Hooks
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // Copying for Spawn: a copy-constructed copy; its Refs into the template are pointed at the
    // template's copies by Spawn itself (see Ref.h).
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual std::string_view TypeName() const;

    // Delayed calls by name (several may share a name); dropped with the component.
    void CallLater(std::string name, float delaySeconds, std::function<void()> fn);
    void CancelCall(std::string_view name);
    bool IsCallPending(std::string_view name) const;

    // Sequences by name; stopped when the component is disabled or destroyed.
    void StartSequence(std::string name, Sequence sequence);
    void StartSequence(Sequence sequence);
    void StopSequence(std::string_view name);
    void StopAllSequences();
    bool IsSequenceRunning(std::string_view name) const;

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;  // set when attached; the object owns this component
    bool enabled_ = true;
    bool created_ = false;    // OnCreated has run
    bool started_ = false;    // OnStarted has run
    bool enabledCalled_ = false;  // OnEnabled ran without a matching OnDisabled
    bool destroying_ = false;
    int worldIndex_ = -1;     // position in the world's update list
};

// CRTP helper: gives a component a Clone() that copy-constructs it.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Maps objects and components of a template to their copies during a Spawn.
class CloneMap {
public:
    void Add(const Object* from, Object* to);
    Object* Find(const Object* from) const;

    // A Ref into the template becomes a Ref to the copy; any other Ref is kept.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* from = ref.Get();
        if (!from) return ref;
        Object* to = Find(from);
        return to ? Ref<T>(static_cast<T*>(to)) : ref;
    }

private:
    struct Pair {
        uint32_t from;
        Object* to;
    };
    mutable std::vector<Pair> pairs_;  // sorted by source id on first lookup
    mutable bool sorted_ = false;
};

}  // namespace tp
