#pragma once
// A platform service's answer to the game. An answer bound to an owner (the component that asked)
// is dropped once that owner is gone, so a share or an ad that answers after its scene was left
// never reaches a dead object.

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/object/Object.h"

namespace tp {

template <class... Args>
class Callback {
public:
    using Fn = std::function<void(Args...)>;

    Callback() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F fn) : fn_(std::move(fn)) {}                              // lives as long as it is needed
    Callback(const Object& owner, Fn fn) : owner_(owner.GetHandle()), owned_(true), fn_(std::move(fn)) {}

    bool Empty() const { return !fn_; }
    bool Alive() const { return fn_ && (!owned_ || Object::Resolve(owner_)); }
    void operator()(Args... args) const {
        if (Alive()) fn_(args...);
    }

private:
    Handle owner_;
    bool owned_ = false;
    Fn fn_;
};

}  // namespace tp
