// The process's malloc policy: a block of a few MiB comes from the heap, not
// from a mapping of its own, and once freed stays at the heap's top for the
// next frame instead of going back to the kernel.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/MallocPolicy.h"

namespace {

TEST(MallocPolicyTest, FramesWorthOfMegabytesStayInTheHeapAfterFree) {
    engine::MallocPolicy::apply();
    const size_t size = 3 << 20;  // about a 1280 x 720 picture
    size_t mappedBefore = mallinfo2().hblkhd, freeTop = mallinfo2().keepcost;
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, size);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "mapped on its own";
    size_t heap = mallinfo2().arena;
    std::free(block);
    // The heap keeps up to 8 MiB free at its top (more than that goes back).
    if (freeTop + size < (8u << 20)) EXPECT_EQ(mallinfo2().arena, heap) << "handed back to the kernel";
}

}  // namespace
