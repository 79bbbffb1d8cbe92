#pragma once
// What the fuzz targets share: a check that stops the run like a crash, so that a loader which
// accepts bytes and hands back something broken is found as surely as one that overruns a buffer.

#include <cstdio>
#include <cstdlib>

namespace tp::fuzz {

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken result: %s\n", what);
    std::abort();
}

}  // namespace tp::fuzz
