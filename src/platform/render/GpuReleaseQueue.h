#pragma once
// Meshes and textures do not know about GL: each has a process-unique id,
// and when one is destroyed its id goes on this queue. The GL renderer
// deletes the matching GPU objects at its next frame; without a renderer the
// queue is just cleared. Safe to use from any thread (textures may be
// decoded and dropped on a loader thread).
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class GpuReleaseQueue {
  public:
    enum class Kind { Mesh, Texture };
    struct Entry {
        Kind kind;
        uint64_t id;
    };

    // A new process-unique id for a mesh or texture (never 0).
    static uint64_t newId();
    // Notes that the resource with this id is gone.
    static void release(Kind kind, uint64_t id);
    // Takes every noted release, oldest first.
    static std::vector<Entry> take();
};

}  // namespace engine
