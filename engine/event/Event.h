#pragma once
// Multicast delegate. The same handler added twice is held twice; Remove takes one copy away;
// Raise calls the handlers in the order they were added. A handler bound to an owner that has
// died is skipped and dropped.

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/object/Object.h"

namespace tp {

template <class... Args>
class Delegate {
public:
    using Fn = std::function<void(Args...)>;

    // A member function of an owner; identity is the owner and the method.
    template <class C>
    void Add(C& owner, void (C::*method)(Args...)) {
        handlers_.push_back({owner.GetHandle(), true, KeyOf(method),
                             [h = owner.GetHandle(), method](Args... a) {
                                 if (auto* o = static_cast<C*>(Object::Resolve(h))) (o->*method)(a...);
                             }});
    }
    template <class C>
    void Remove(C& owner, void (C::*method)(Args...)) {
        RemoveOne(owner.GetHandle(), KeyOf(method));
    }

    // A function with an owner (dropped when the owner dies) and an identity key for Remove.
    void Add(const Object& owner, const void* key, Fn fn) {
        handlers_.push_back({owner.GetHandle(), true, KeyOf(key), std::move(fn)});
    }
    void Remove(const Object& owner, const void* key) { RemoveOne(owner.GetHandle(), KeyOf(key)); }

    // A free function that lives as long as the delegate; key is its identity for Remove.
    void Add(const void* key, Fn fn) { handlers_.push_back({Handle{}, false, KeyOf(key), std::move(fn)}); }
    void Remove(const void* key) { RemoveOne(Handle{}, KeyOf(key)); }

    void Raise(Args... args) {
        // Handlers added while raising wait for the next raise; removed ones are skipped.
        const size_t count = handlers_.size();
        ++raising_;
        for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
            Entry& e = handlers_[i];
            if (e.removed) continue;
            if (e.owned && !Object::Resolve(e.owner)) {
                e.removed = true;
                continue;
            }
            Fn fn = e.fn;  // the handler may remove itself
            fn(args...);
        }
        if (--raising_ == 0) Compact();
    }

    void Clear() {
        for (Entry& e : handlers_) e.removed = true;
        if (raising_ == 0) handlers_.clear();
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) {
            return !e.removed && (!e.owned || Object::Resolve(e.owner));
        }));
    }
    bool Empty() const { return Count() == 0; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        Handle owner;
        bool owned = false;
        Key key{};
        Fn fn;
        bool removed = false;
    };

    template <class P>
    static Key KeyOf(P p) {
        static_assert(sizeof(P) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &p, sizeof(P));
        return k;
    }

    void RemoveOne(Handle owner, const Key& key) {
        // The last added copy goes first, as a multicast delegate does.
        for (size_t i = handlers_.size(); i-- > 0;) {
            Entry& e = handlers_[i];
            if (!e.removed && e.owner == owner && e.key == key) {
                e.removed = true;
                break;
            }
        }
        if (raising_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> handlers_;
    int raising_ = 0;
};

template <class... Args>
using Event = Delegate<Args...>;

}  // namespace tp
