#include "platform/core/MallocPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void MallocPolicy::apply() {
#if defined(__GLIBC__)
    // One malloc arena for every thread: the rasteriser's, the loader's and the
    // sound threads otherwise each keep an arena of their own that the main
    // thread cannot reuse (about 5 MiB more in a level).
    mallopt(M_ARENA_MAX, 1);
    // A software GL allocates and frees megabytes every frame (its bins, staged
    // vertices). With glibc's defaults the heap's top is trimmed after each
    // frame and large blocks are mapped and unmapped, so the next frame faults
    // every page in afresh: a fifth of the main thread's time at low quality.
    // Blocks under 8 MiB come from the heap, and up to 8 MiB free at its top stays.
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}

}  // namespace engine
