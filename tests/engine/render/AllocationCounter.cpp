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
