#pragma once
// The memory stb_vorbis decodes in. Its implementation (StbVorbis.cpp) takes every block from
// here, since on its own it does not free all it took from a stream it gives up on half-way
// through the headers, a header broken the right way makes it compute a size from a negative
// count, and when an allocation fails it frees the pointers of a decoder it had not finished.
// Within a Scope every block is tracked and handed out zeroed; those stb leaves are freed at the
// scope's end, a pointer that is none of them is never freed, and what the blocks add up to stays
// under kLimit: a larger request fails like a full heap, which stb reports as an error.

#include <cstddef>

namespace tp {

class VorbisMemory {
public:
    // Ten minutes of 48 kHz stereo are 110 MiB of 16-bit samples.
    static constexpr size_t kLimit = size_t{256} << 20;

    // One decode on this thread; not nested.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // malloc, realloc and free for stb_vorbis; outside a scope they are the plain ones.
    static void* Allocate(size_t size);
    static void* Reallocate(void* block, size_t size);
    static void Free(void* block);
};

}  // namespace tp
