#include "platform/render/GpuReleaseQueue.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};

// Never destroyed: cached meshes and textures are released while the process
// exits, in whatever order static objects go.
struct Pending {
    std::mutex mutex;
    std::vector<GpuReleaseQueue::Entry> entries;
};
Pending& pending() {
    static Pending* p = new Pending;
    return *p;
}
}  // namespace

uint64_t GpuReleaseQueue::newId() {
    return g_nextId.fetch_add(1);
}

void GpuReleaseQueue::release(Kind kind, uint64_t id) {
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    p.entries.push_back({kind, id});
}

std::vector<GpuReleaseQueue::Entry> GpuReleaseQueue::take() {
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    std::vector<Entry> out;
    out.swap(p.entries);
    return out;
}

}  // namespace engine
