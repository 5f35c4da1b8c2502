#pragma once
// The UI's engine system. At the start of each frame it takes the pointers
// from its pointer source and delivers pointer events to the UI objects under
// them (PointerRouter); after render() the first call of drawList() lays
// every active canvas out and builds the frame's UiDrawList, which the
// renderer draws over the 3D view (headless, nothing asks and nothing is built).
// Draw order, back to front: canvases by sortOrder, then in scene-tree order;
// inside a canvas, the tree order (a parent before its children, earlier
// siblings first). Pointer events go to the topmost graphic with
// raycastTarget under the pointer, in the same order.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/System.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/ScriptedPointerSource.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFrame.h"

namespace engine {

class Graphic;
class Object;

class UiSystem : public System {
  public:
    UiSystem();
    ~UiSystem() override;

    // The running engine's UI system, or null.
    static UiSystem* current();

    // Takes pointers from `source` from the next frame on; null goes back to the
    // built-in scripted source.
    void setPointerSource(std::shared_ptr<UiPointerSource> source);
    // The built-in scripted source (the one in use unless another was set).
    ScriptedPointerSource& scriptedPointers() { return *scripted_; }

    // The draw list of the last render(), built the first time it is asked for.
    const UiDrawList& drawList() { return drawListStale_ ? buildDrawList() : drawList_; }
    // Lays the UI out and builds the draw list now; returns it.
    const UiDrawList& buildDrawList();
    // The topmost active graphic with raycastTarget at a screen point, or null.
    Graphic* raycast(glm::vec2 screenPoint);
    // Whether the pointer was over a graphic when this frame's events went out.
    bool isPointerOverUi(int pointerId) const { return router_.isOverUi(pointerId); }
    // Whether a pointer went down this frame (mouse, touch or scripted).
    bool pointerWentDown() const { return pointerWentDown_; }

    void frameStart() override;
    void render() override;
    void quit() override;

  private:
    struct Node {
        Graphic* graphic;
        UiFrame frame;
        std::optional<UiClipRect> clip;
    };
    void collect();
    void walk(Object& object, const UiFrame& frame, std::optional<UiClipRect> clip);
    Graphic* hit(glm::vec2 screenPoint) const;

    std::vector<Node> nodes_;
    UiDrawList drawList_;
    std::shared_ptr<ScriptedPointerSource> scripted_;
    std::shared_ptr<UiPointerSource> source_;
    PointerRouter router_;
    bool pointerWentDown_ = false;
    bool drawListStale_ = false;
};

}  // namespace engine
