#include "platform/render/GpuReleaseQueue.h"

#include <atomic>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<GpuReleaseQueue::Entry> g_entries;
std::atomic<uint64_t> g_nextId{1};
}  // namespace

uint64_t GpuReleaseQueue::newId() { return g_nextId.fetch_add(1); }

void GpuReleaseQueue::release(Kind kind, uint64_t id) {
    std::lock_guard lock(g_mutex);
    g_entries.push_back({kind, id});
}

std::vector<GpuReleaseQueue::Entry> GpuReleaseQueue::take() {
    std::lock_guard lock(g_mutex);
    std::vector<Entry> out;
    out.swap(g_entries);
    return out;
}

}  // namespace engine
