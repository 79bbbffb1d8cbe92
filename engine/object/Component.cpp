/*
 * Implements a component's link to its owner and world, and the lookup table used while copying
 * templates. Enabling or disabling reaches the world only when the owner is active in one. Delayed
 * calls and sequences are passed to the engine's scheduler with this component as their key, so
 * most of these methods need a current engine.
 */
#include "engine/object/Component.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace tp {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::GetTransform() const {
    assert(owner_ && "component is not attached to an object");
    return owner_->GetTransform();
}

bool Component::ActiveAndEnabled() const {
    // The owner is tested first because the later terms dereference it. Components of a template
    // never count as active, whatever their flags say.
    return owner_ && enabled_ && !destroying_ && owner_->ActiveInHierarchy() && !owner_->IsTemplate();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a world or an active owner only the flag is stored; there is no running state to
    // change.
    if (!owner_ || !owner_->GetWorld() || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        owner_->GetWorld()->Activate(*this);
    } else {
        owner_->GetWorld()->Deactivate(*this);
    }
}

std::string_view Component::TypeName() const {
    // The class name without namespaces, for logs and tree dumps; cached per type.
    static thread_local std::unordered_map<const std::type_info*, std::string> names;
    const std::type_info& type = typeid(*this);
    auto it = names.find(&type);
    if (it == names.end()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string full = status == 0 && demangled ? demangled : type.name();
        // __cxa_demangle allocates its result with malloc, so it must be released with free; a
        // null result is fine.
        std::free(demangled);
        // For "tp::Button" the last "::" is at 2, so the name starts at 4 and gives "Button".
        const size_t colon = full.rfind("::");
        it = names.emplace(&type, colon == std::string::npos ? full : full.substr(colon + 2)).first;
    }
    return it->second;
}

void Component::CallLater(std::string name, float delaySeconds, std::function<void()> fn) {
    Engine& e = Engine::Current();
    // A negative delay counts as zero: at time 12, a delay of -1 is due at 12.
    e.GetScheduler().CallLater(*this, std::move(name), e.GetTime().now + std::max(0.0f, delaySeconds), std::move(fn));
}

void Component::CancelCall(std::string_view name) { Engine::Current().GetScheduler().CancelCall(*this, name); }

bool Component::IsCallPending(std::string_view name) const {
    return Engine::Current().GetScheduler().IsCallPending(*this, name);
}

void Component::StartSequence(std::string name, Sequence sequence) {
    Engine& e = Engine::Current();
    e.GetScheduler().Start(*this, std::move(name), std::move(sequence), e.GetTime().now, e.GetTime().frame);
}

void Component::StartSequence(Sequence sequence) { StartSequence(std::string(), std::move(sequence)); }

void Component::StopSequence(std::string_view name) { Engine::Current().GetScheduler().Stop(*this, name); }

void Component::StopAllSequences() {
    // With no current engine this does nothing, unlike the calls above.
    if (Engine* e = Engine::CurrentOrNull()) e->GetScheduler().StopAll(*this);
}

bool Component::IsSequenceRunning(std::string_view name) const {
    return Engine::Current().GetScheduler().IsRunning(*this, name);
}

void CloneMap::Add(const Object* from, Object* to) {
    pairs_.push_back({from->Id(), to});
    sorted_ = false;
}

Object* CloneMap::Find(const Object* from) const {
    auto& pairs = pairs_;
    if (!sorted_) {
        // Sorting waits for the first lookup, so a run of Add calls costs one sort; a later Add
        // marks the list unsorted again.
        std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.from < b.from; });
        sorted_ = true;
    }
    auto it = std::lower_bound(pairs.begin(), pairs.end(), from->Id(),
                               [](const Pair& p, uint32_t id) { return p.from < id; });
    // lower_bound gives the first id not below the one sought. Among 3, 7 and 9, seeking 8 lands
    // on 9, so the ids must be compared before the pair is used.
    return it != pairs.end() && it->from == from->Id() ? it->to : nullptr;
}

}  // namespace tp
