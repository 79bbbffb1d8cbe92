/*
 * Hands out generation-checked handles from one table and keeps track of the Refs made while a
 * copy runs. Constructing an Object takes a slot and destroying it bumps the slot's generation, so
 * Resolve returns null for handles from an earlier occupant. RefCopies scopes form a per-thread
 * stack through previous_.
 */
#include "engine/object/Object.h"

#include <vector>

namespace tp {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays null
    std::vector<uint32_t> freeList;
    size_t live = 0;

    Handle Acquire(Object* object) {
        uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = object;
        ++live;
        return {index, slots[index].generation};
    }

    void Release(Handle handle) {
        Slot& slot = slots[handle.index];
        slot.object = nullptr;
        // A slot reused after this no longer matches old handles: with slot 3 at generation 1, the
        // next object gets {3, 2} and {3, 1} resolves to null.
        ++slot.generation;
        freeList.push_back(handle.index);
        --live;
    }
};

HandleTable& Table() {
    // Built on first use, so objects constructed during static initialisation find it ready.
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : handle_(Table().Acquire(this)) {}
Object::Object(const Object&) : handle_(Table().Acquire(this)) {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { Table().Release(handle_); }

Object* Object::Resolve(Handle handle) {
    const HandleTable& t = Table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace tp

// --- Refs copied by a Spawn ---------------------------------------------------------------------

#include "engine/object/Ref.h"

namespace tp {

RefCopies::RefCopies() : previous_(active_) { active_ = this; }

RefCopies::~RefCopies() { active_ = previous_; }

// A Ref that dies while the copy is still being made (a temporary) must not be remapped later.
void RefCopies::Drop(Handle* h) {
    // Searches from the back because temporaries were noted recently; order is not kept, as the
    // last entry fills the gap.
    for (size_t i = handles_.size(); i-- > 0;)
        if (handles_[i] == h) {
            handles_[i] = handles_.back();
            handles_.pop_back();
            return;
        }
}

}  // namespace tp
