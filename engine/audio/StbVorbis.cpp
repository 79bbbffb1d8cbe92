// The one home of stb_vorbis's implementation; every other file includes its header part only.
// Its memory goes through VorbisMemory, and its floor() through VorbisFloor. The C headers it
// includes come first, so that the macros below rename its own calls and nothing the system
// declares.
#include <alloca.h>
#include <assert.h>
#include <limits.h>
#include <malloc.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/VorbisMemory.h"

namespace tp {
namespace {

struct Blocks {
    std::unordered_map<void*, size_t> sizes;
    size_t total = 0;
};
thread_local Blocks* current = nullptr;

// stb uses floor() only to turn the number of values of a lattice codebook into an int, as
// (int) floor(pow(r + 1, dimensions)): a header with a thousand dimensions makes that infinite, and
// converting it undefined. Clamped into an int's range the comparisons that follow refuse the
// codebook as they would any count that does not match.
double VorbisFloor(double x) {
    if (std::isnan(x)) return 0.0;
    return std::clamp(std::floor(x), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
}

}  // namespace

VorbisMemory::Scope::Scope() { current = new Blocks; }

VorbisMemory::Scope::~Scope() {
    for (const auto& [block, size] : current->sizes) std::free(block);
    delete current;
    current = nullptr;
}

void* VorbisMemory::Allocate(size_t size) {
    if (!current) return std::malloc(size);
    if (size > kLimit - current->total) return nullptr;
    // Zeroed: after a failed allocation stb frees the pointers of a half-made decoder, null
    // rather than whatever the heap held.
    void* block = std::calloc(1, size == 0 ? 1 : size);
    if (!block) return nullptr;
    current->sizes[block] = size;
    current->total += size;
    return block;
}

void* VorbisMemory::Reallocate(void* block, size_t size) {
    if (!current) return std::realloc(block, size);
    if (!block) return Allocate(size);
    const auto it = current->sizes.find(block);
    const size_t old = it == current->sizes.end() ? 0 : it->second;
    if (size > old && size - old > kLimit - current->total) return nullptr;  // the block stays as it was
    void* moved = std::realloc(block, size == 0 ? 1 : size);
    if (!moved) return nullptr;
    if (it != current->sizes.end()) current->sizes.erase(it);
    current->sizes[moved] = size;
    current->total = current->total - old + size;
    return moved;
}

void VorbisMemory::Free(void* block) {
    if (!block) return;
    if (!current) {
        std::free(block);
        return;
    }
    // Only blocks of the scope are freed: a pointer stb never got from here, or one it frees a
    // second time, is left alone.
    const auto it = current->sizes.find(block);
    if (it == current->sizes.end()) return;
    current->total -= it->second;
    current->sizes.erase(it);
    std::free(block);
}

}  // namespace tp

#define floor(x) ::tp::VorbisFloor(x)
#define malloc(size) ::tp::VorbisMemory::Allocate(size)
#define realloc(block, size) ::tp::VorbisMemory::Reallocate(block, size)
#define free(block) ::tp::VorbisMemory::Free(block)
#include <stb/stb_vorbis.h>
