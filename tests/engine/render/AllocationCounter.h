#pragma once
// Counts the C++ heap allocations of this test program (operator new is replaced in
// AllocationCounter.cpp), so a test can tell that a steady frame allocates nothing.

#include <atomic>
#include <cstddef>

namespace tp::testing {

std::atomic<size_t>& Allocations();

}  // namespace tp::testing
