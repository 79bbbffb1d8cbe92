#pragma once
// Weak handle to an object or component: an id and a generation. Anything kept past the current
// call that may be destroyed (tweens, sequences, delayed calls, event handlers, platform
// callbacks, references between components) is held as a Ref and turns null once its target dies.

#include <type_traits>

#include "engine/object/Object.h"

namespace tp {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Null when the target is gone (or was never set).
    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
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
