/*
 * Collects the frame's triangles into batches in the order they are added. batchFor picks the
 * batch, addTriangle and addQuad fill it, and clear recycles the vertex storage through spare_.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>

namespace engine {

UiClipRect UiClipRect::intersect(const UiClipRect& other) const {
    UiClipRect r{glm::max(min, other.min), glm::min(max, other.max)};
    // Rectangles that do not meet would come out inverted: 0..10 with 20..30 gives 20..10, which
    // becomes the empty 20..20.
    r.max = glm::max(r.max, r.min);
    return r;
}

namespace {
bool sameClip(const std::optional<UiClipRect>& a, const std::optional<UiClipRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->min == b->min && a->max == b->max);
}
}  // namespace

void UiDrawList::clear() {
    // Vertex storage is kept for the next frame's batches.
    for (UiBatch& b : batches_) {
        b.vertices.clear();
        spare_.push_back(std::move(b.vertices));
    }
    batches_.clear();
}

// Only the last batch is considered, since adding to an earlier one would change the drawing
// order. The reference points into batches_, so finish with it before the next batchFor or clear.
UiBatch& UiDrawList::batchFor(const std::shared_ptr<const UiTexture>& texture,
                              const std::optional<UiClipRect>& clip) {
    if (!batches_.empty()) {
        UiBatch& last = batches_.back();
        if (last.texture == texture && sameClip(last.clip, clip)) return last;
    }
    UiBatch& batch = batches_.emplace_back();
    batch.texture = texture;
    batch.clip = clip;
    if (!spare_.empty()) {
        batch.vertices = std::move(spare_.back());
        spare_.pop_back();
    }
    return batch;
}

void UiDrawList::addTriangle(UiBatch& batch, const UiVertex& a, const UiVertex& b,
                             const UiVertex& c) {
    batch.vertices.push_back(a);
    batch.vertices.push_back(b);
    batch.vertices.push_back(c);
}

void UiDrawList::addQuad(UiBatch& batch, const UiVertex& a, const UiVertex& b, const UiVertex& c,
                         const UiVertex& d) {
    addTriangle(batch, a, b, c);
    addTriangle(batch, a, c, d);
}

size_t UiDrawList::triangleCount() const {
    size_t n = 0;
    for (const UiBatch& b : batches_) n += b.vertices.size() / 3;
    return n;
}

}  // namespace engine
