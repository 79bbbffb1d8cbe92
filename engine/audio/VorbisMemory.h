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
    // The decoder's own state: a stream of eight channels and the largest blocks needs about
    // 1 MiB. The limit also bounds the work of a setup header that declares codebooks of millions
    // of entries, which stb would otherwise sort for seconds before finding them broken.
    static constexpr size_t kLimit = size_t{16} << 20;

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
