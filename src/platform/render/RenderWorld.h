#pragma once
// The render components that are active right now, kept up to date by the
// components themselves (added when activated, removed when deactivated or
// destroyed), so the renderer never walks the scene tree. Each list keeps
// the order of activation. One engine runs at a time, so there is one world.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class MeshRenderer;
class Camera;
class Light;
class LensFlare;
class Billboard;
class BlobShadow;
class RenderSettings;

// Membership of a component in one of the lists.
struct RenderSlot {
    int index = -1;
    uint64_t activation = 0;  // order of activation, for stable ordering
};

template <class T>
class ActiveList {
  public:
    void add(T* item, RenderSlot& slot, uint64_t activation) {
        if (slot.index >= 0) return;
        slot.index = static_cast<int>(items_.size());
        slot.activation = activation;
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void remove(RenderSlot& slot) {
        if (slot.index < 0) return;
        // Keep activation order: these lists are short except for renderers,
        // whose order does not matter.
        size_t i = static_cast<size_t>(slot.index);
        items_.erase(items_.begin() + static_cast<long>(i));
        slots_.erase(slots_.begin() + static_cast<long>(i));
        for (size_t k = i; k < slots_.size(); ++k) slots_[k]->index = static_cast<int>(k);
        slot.index = -1;
    }
    void removeUnordered(RenderSlot& slot) {
        if (slot.index < 0) return;
        size_t i = static_cast<size_t>(slot.index), last = items_.size() - 1;
        items_[i] = items_[last];
        slots_[i] = slots_[last];
        slots_[i]->index = static_cast<int>(i);
        items_.pop_back();
        slots_.pop_back();
        slot.index = -1;
    }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
    std::vector<RenderSlot*> slots_;
};

class RenderWorld {
  public:
    static RenderWorld& current();
    // A number that grows with each activation.
    uint64_t nextActivation() { return ++activations_; }

    ActiveList<MeshRenderer> renderers;
    ActiveList<Camera> cameras;
    ActiveList<Light> lights;
    ActiveList<LensFlare> flares;
    ActiveList<Billboard> billboards;
    ActiveList<BlobShadow> shadows;
    ActiveList<RenderSettings> settings;

  private:
    uint64_t activations_ = 0;
};

}  // namespace engine
