/*
 * Keeps the set of overlapping collider pairs from one fixed step to the next and reports the
 * differences. A step runs BeginStep, then Touch for each contact found, then EndStep, which sorts
 * the new pairs, compares them with pairs_, queues reports and flushes them. Colliders that leave
 * between or during steps come in through Leaving or Forget, which edit the same pair set and
 * report queue. Handlers can cause such calls while Flush is running, so the queue may grow and
 * reports may be cancelled during delivery.
 */
#include "engine/physics/ContactReporter.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandler.h"
#include "engine/physics/RigidBody.h"

namespace tp {
namespace {

// Lexicographic order on two join numbers: (1, 7) comes before (2, 3), and (2, 3) before (2, 5).
bool Before(uint64_t a0, uint64_t b0, uint64_t a1, uint64_t b1) { return a0 != a1 ? a0 < a1 : b0 < b1; }

// The object that hears about a collider's contacts besides its own: its body's, when different.
GameObject* BodyObjectOf(const Collider& collider) {
    const RigidBody* body = collider.AttachedBody();
    if (!body || !body->HasOwner() || &body->Owner() == &collider.Owner()) return nullptr;
    return &body->Owner();
}

}  // namespace

void ContactReporter::BeginStep() { fresh_.clear(); }

// The side that joined first is stored as a, so a contact found as (5, 2) and again as (2, 5)
// gives equal keys, and EndStep can merge the two.
void ContactReporter::Touch(Collider& a, uint64_t orderA, Collider& b, uint64_t orderB, bool trigger) {
    Pair p;
    const bool swap = orderB < orderA;
    p.orderA = swap ? orderB : orderA;
    p.orderB = swap ? orderA : orderB;
    p.a = swap ? &b : &a;
    p.b = swap ? &a : &b;
    p.trigger = trigger;
    fresh_.push_back(p);
}

void ContactReporter::EndStep() {
    std::sort(fresh_.begin(), fresh_.end(),
              [](const Pair& x, const Pair& y) { return Before(x.orderA, x.orderB, y.orderA, y.orderB); });
    // A compound meets another collider once per manifold point; one pair is enough.
    fresh_.erase(std::unique(fresh_.begin(), fresh_.end(),
                             [](const Pair& x, const Pair& y) { return x.orderA == y.orderA && x.orderB == y.orderB; }),
                 fresh_.end());

    // Exits first, then enters, then stays: one walk over both ordered sets per kind.
    const auto walk = [&](auto&& onOldOnly, auto&& onNewOnly, auto&& onBoth) {
        // A merge of two sorted lists: old pairs (1,2), (1,4) against new (1,4), (2,3) give (1,2)
        // as old only, (1,4) as both and (2,3) as new only. Both lists must be sorted and free of
        // duplicates, or one pair would be reported as ended and begun at once.
        size_t i = 0;
        size_t j = 0;
        while (i < pairs_.size() || j < fresh_.size()) {
            if (j == fresh_.size() ||
                (i < pairs_.size() && Before(pairs_[i].orderA, pairs_[i].orderB, fresh_[j].orderA, fresh_[j].orderB))) {
                onOldOnly(pairs_[i++]);
            } else if (i == pairs_.size() ||
                       Before(fresh_[j].orderA, fresh_[j].orderB, pairs_[i].orderA, pairs_[i].orderB)) {
                onNewOnly(fresh_[j++]);
            } else {
                onBoth(pairs_[i++], fresh_[j++]);
            }
        }
    };
    const auto none = [](const Pair&) {};
    const auto exitOf = [this](const Pair& p) { Queue(p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p); };
    const auto enterOf = [this](const Pair& p) { Queue(p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, p); };
    // A pair that turned from solid to trigger (or back) ends as the one and starts as the other.
    walk(exitOf, none, [&](const Pair& o, const Pair& n) { if (o.trigger != n.trigger) exitOf(o); });
    walk(none, enterOf, [&](const Pair& o, const Pair& n) { if (o.trigger != n.trigger) enterOf(n); });
    // Runs over the whole new set, so a trigger pair that enters in this step gets its stay too.
    for (const Pair& p : fresh_)
        if (p.trigger) Queue(Kind::TriggerStay, p);

    // The new set must be in place before delivery: a handler that disables a collider reaches
    // Leaving, which looks for its pairs in pairs_.
    pairs_.swap(fresh_);
    fresh_.clear();
    Flush();
}

// Must run before the collider is unregistered, because Queue asks it for its body. The caller
// flushes afterwards.
void ContactReporter::Leaving(Collider& collider) {
    const Ref<Collider> leaving(collider);
    for (size_t i = 0; i < pairs_.size();) {
        // A copy, because the entry is erased before its exit is queued.
        const Pair p = pairs_[i];
        if (p.a != leaving && p.b != leaving) {
            ++i;
            continue;
        }
        pairs_.erase(pairs_.begin() + static_cast<long>(i));
        bool enterDropped = false;
        if (delivering_) {
            // Starts after the report being delivered, which can no longer be withdrawn. Exits
            // already queued stay, as when a pair has just turned from solid to trigger: its
            // collision exit is still due, and only the trigger's enter and stay are cancelled.
            for (size_t k = next_ + 1; k < reports_.size(); ++k) {
                Report& r = reports_[k];
                if (r.cancelled || r.a != p.a || r.b != p.b) continue;
                if (r.kind == Kind::TriggerEnter || r.kind == Kind::CollisionEnter) {
                    enterDropped = true;
                    r.cancelled = true;
                } else if (r.kind == Kind::TriggerStay) {
                    r.cancelled = true;
                }
            }
        }
        // An exit is owed only if the enter was delivered. It goes to the end of the queue, behind
        // reports already waiting.
        if (!enterDropped) Queue(p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p);
    }
}

void ContactReporter::Forget(Collider& collider) {
    const Ref<Collider> gone(collider);
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == gone || p.b == gone; });
    std::erase_if(fresh_, [&](const Pair& p) { return p.a == gone || p.b == gone; });
    // Entries are cancelled, not erased, so that next_ keeps pointing at the right report while
    // Flush is walking the list.
    for (size_t k = delivering_ ? next_ + 1 : 0; k < reports_.size(); ++k)
        if (reports_[k].a == gone || reports_[k].b == gone) reports_[k].cancelled = true;
}

void ContactReporter::Queue(Kind kind, const Pair& pair) {
    Report r;
    r.kind = kind;
    r.a = pair.a;
    r.b = pair.b;
    // The body's object is noted now, because by delivery the collider may have left physics, and
    // AttachedBody would then return null.
    if (Collider* a = pair.a.Get()) r.bodyA = BodyObjectOf(*a);
    if (Collider* b = pair.b.Get()) r.bodyB = BodyObjectOf(*b);
    reports_.push_back(r);
}

void ContactReporter::Flush() {
    if (delivering_) return;  // the report being delivered goes on and takes the new ones too
    delivering_ = true;
    // The size is read again on each pass, so reports queued by handlers are delivered in this
    // same loop.
    for (next_ = 0; next_ < reports_.size(); ++next_) {
        const Report r = reports_[next_];  // handlers may queue more and move the list
        if (r.cancelled) continue;
        Collider* a = r.a.Get();
        Collider* b = r.b.Get();
        if (!a || !b) continue;
        const bool ongoing = r.kind != Kind::TriggerExit && r.kind != Kind::CollisionExit;
        // Enters and stays are dropped once either side has left physics; exits must still go out,
        // since leaving is what caused them.
        if (ongoing && (!a->InWorld() || !b->InWorld())) continue;
        Call(r.kind, *a, r.bodyA.Get(), *b);
        // The first side's handlers may have destroyed either collider, so both references are
        // resolved again before the second side hears.
        a = r.a.Get();
        b = r.b.Get();
        if (a && b) Call(r.kind, *b, r.bodyB.Get(), *a);
    }
    reports_.clear();
    next_ = 0;
    delivering_ = false;
}

void ContactReporter::Call(Kind kind, Collider& self, GameObject* bodyObject, Collider& other) {
    const Ref<Collider> otherRef(other);
    GameObject* const targets[2] = {&self.Owner(), bodyObject};
    for (GameObject* target : targets) {
        if (!target || target->IsDestroying()) continue;
        const Ref<GameObject> targetRef(target);
        const size_t count = target->ComponentCount();  // components added by a handler wait
        // The count is checked again as well, in case a handler removes components and the list
        // gets shorter.
        for (size_t i = 0; i < count && i < target->ComponentCount(); ++i) {
            Component* component = target->ComponentAt(i);
            if (!component->ActiveAndEnabled()) continue;
            auto* handler = dynamic_cast<ContactHandler*>(component);
            if (!handler) continue;
            Collider* o = otherRef.Get();
            if (!o) return;
            // An exception stops here, so the other handlers still hear and Flush gets to reset
            // delivering_; left set, it would block every later delivery.
            try {
                switch (kind) {
                    case Kind::TriggerEnter: handler->OnTriggerEnter(*o); break;
                    case Kind::TriggerStay: handler->OnTriggerStay(*o); break;
                    case Kind::TriggerExit: handler->OnTriggerExit(*o); break;
                    case Kind::CollisionEnter: handler->OnCollisionEnter(*o); break;
                    case Kind::CollisionExit: handler->OnCollisionExit(*o); break;
                }
            } catch (const std::exception& e) {
                Log::Error("contact handler ", component->TypeName(), " on ", target->Path(), " threw: ", e.what());
            } catch (...) {
                Log::Error("contact handler ", component->TypeName(), " on ", target->Path(), " threw");
            }
            if (!targetRef.Get()) break;
        }
    }
}

}  // namespace tp
