/*
 * Replaces the program's plain, array and nothrow operator new, so that each call adds one to a
 * shared atomic counter before malloc supplies the memory. A test compares Allocations() before
 * and after some work; deletes leave the count alone. Every form here pairs malloc with free, so
 * the forms can be mixed.
 */
#include "tests/engine/render/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace tp::testing {

std::atomic<size_t>& Allocations() {
    static std::atomic<size_t> count{0};
    return count;
}

}  // namespace tp::testing

void* operator new(std::size_t size) {
    tp::testing::Allocations().fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    tp::testing::Allocations().fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// Libraries that ask for nothrow memory (the GL driver's compiler) free it through the deletes
// above, so the nothrow forms must come from malloc too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    tp::testing::Allocations().fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    tp::testing::Allocations().fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
