#pragma once
// Base of everything a Ref<T> can point at: objects and components. Each gets a slot in one
// process-wide handle table; the slot's generation moves on when the object dies, so stale
// handles are detected instead of dangling.

#include <cstdint>
#include <string>

namespace tp {

struct Handle {
    uint32_t index = 0;       // slot in the handle table; 0 is the null slot
    uint32_t generation = 0;  // must match the slot's generation to be live

    bool operator==(const Handle&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    Object(const Object&);             // a copy is a new object with a handle of its own
    Object& operator=(const Object&);  // keeps this object's handle
    virtual ~Object();

    Handle GetHandle() const { return handle_; }
    uint32_t Id() const { return handle_.index; }

    // Looks a handle up; null when the object is gone.
    static Object* Resolve(Handle handle);
    static size_t LiveCount();

private:
    Handle handle_;
};

}  // namespace tp
