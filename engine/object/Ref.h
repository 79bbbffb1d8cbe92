#pragma once
// Weak handle to an object or component: an id and a generation. Anything kept past the current
// call that may be destroyed (tweens, sequences, delayed calls, event handlers, platform
// callbacks, references between components) is held as a Ref and turns null once its target dies.
//
// While Spawn copies a template, every Ref copied into the copies is noted (RefCopies below) and
// afterwards pointed at the copy of its target when that target was inside the template. So a
// component needs no hand-written list of its references for spawning, and none can be forgotten.

#include <cassert>
#include <type_traits>
#include <vector>

#include "engine/object/Object.h"

namespace tp {

// The handles of the Refs made while a Spawn copies components; only Spawn opens one.
class RefCopies {
public:
    RefCopies();
    ~RefCopies();
    RefCopies(const RefCopies&) = delete;
    RefCopies& operator=(const RefCopies&) = delete;

    static void Note(Handle* h) {
        if (active_) active_->handles_.push_back(h);
    }
    static void Forget(Handle* h) {
        if (active_) active_->Drop(h);
    }
    const std::vector<Handle*>& Handles() const { return handles_; }

private:
    void Drop(Handle* h);
    static inline thread_local RefCopies* active_ = nullptr;
    RefCopies* previous_ = nullptr;
    std::vector<Handle*> handles_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref& other) : handle_(other.handle_) { RefCopies::Note(&handle_); }
    Ref& operator=(const Ref& other) {
        handle_ = other.handle_;
        RefCopies::Note(&handle_);
        return *this;
    }
    ~Ref() { RefCopies::Forget(&handle_); }

    // Null when the target is gone (or was never set).
    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    // Dereferencing asserts: a Ref that may be empty is read through Get() and tested.
    T* operator->() const {
        T* t = Get();
        assert(t && "dereferenced an empty or dead Ref; test Get() where the target may be missing");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool Alive() const { return Get() != nullptr; }
    bool IsSet() const { return static_cast<bool>(handle_); }  // set once, even if gone now
    Handle GetHandle() const { return handle_; }
    void Reset() { handle_ = {}; }

    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    Handle handle_;
};

}  // namespace tp
