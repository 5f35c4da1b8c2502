/*
 * Flattens the object trees under the active canvases into nodes_, a back-to-front list of
 * graphics with their frames and clips, and serves both drawing and pointer lookups from it.
 * collect() fills the list through walk(); buildDrawList() runs through it forwards and hit()
 * backwards, so what is drawn last is hit first. The list holds raw Graphic pointers, so it is
 * collected anew before each use. render() only marks the draw list stale.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace engine {
namespace {

// Scene (active first), then sibling indices from the root: sorts objects in tree order.
std::vector<size_t> treeKey(const Object& object) {
    // An object at index 2 under a root at index 1 of the active scene gives {0, 1, 2}. A parent's
    // key is a prefix of its children's, so it compares as smaller and comes first.
    std::vector<size_t> key;
    for (const Object* o = &object; o; o = o->parent()) key.push_back(o->siblingIndex());
    const Object* root = &object;
    while (root->parent()) root = root->parent();
    Engine* engine = Engine::currentOrNull();
    size_t scene = engine && root->scene() == &engine->activeScene() ? 0 : 1;
    key.push_back(scene);
    std::reverse(key.begin(), key.end());
    return key;
}

enum class UiPart { None, Rect, Mask, Graphic };

// What a component is to the UI pass, remembered per registered type: the pass
// looks at every component of every UI object each frame.
UiPart partOf(const Component& c) {
    static std::unordered_map<const TypeInfo*, UiPart> known;
    const TypeInfo* type = c.typeInfo();
    if (type)
        if (auto it = known.find(type); it != known.end()) return it->second;
    UiPart part = dynamic_cast<const UiRect*>(&c)     ? UiPart::Rect
                  : dynamic_cast<const RectMask*>(&c) ? UiPart::Mask
                  : dynamic_cast<const Graphic*>(&c)  ? UiPart::Graphic
                                                      : UiPart::None;
    if (type) known.emplace(type, part);
    return part;
}

// The upright box around the four corners. A 100 by 100 square turned by 45 degrees gives a box
// about 141 wide, so a turned mask clips to that box and not to its own outline.
UiClipRect screenBox(const UiFrame& frame) {
    auto corners = frame.screenCorners();
    UiClipRect box{corners[0], corners[0]};
    for (glm::vec2 c : corners) {
        box.min = glm::min(box.min, c);
        box.max = glm::max(box.max, c);
    }
    return box;
}

}  // namespace

UiSystem::UiSystem() : scripted_(std::make_shared<ScriptedPointerSource>()), source_(scripted_) {}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::current() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<UiSystem>() : nullptr;
}

void UiSystem::setPointerSource(std::shared_ptr<UiPointerSource> source) {
    source_ = source ? std::move(source) : scripted_;
}

void UiSystem::collect() {
    nodes_.clear();
    struct Root {
        Canvas* canvas;
        std::vector<size_t> key;
    };
    std::vector<Root> roots;
    // A canvas nested in another is left out here: the walk from its root canvas reaches it, and a
    // second walk would list its graphics twice.
    for (Canvas* c : Canvas::activeCanvases())
        if (c->isActiveAndEnabled() && UiLayout::rootCanvas(c->object()) == c)
            roots.push_back({c, treeKey(c->object())});
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder)
            return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.key < b.key;
    });
    for (const Root& r : roots)
        walk(r.canvas->object(), UiLayout::canvasFrame(*r.canvas), std::nullopt);
}

void UiSystem::walk(Object& object, const UiFrame& frame, std::optional<UiClipRect> clip) {
    bool masks = false;
    for (const auto& c : object.allComponents()) {
        UiPart part = partOf(*c);
        if (part == UiPart::Graphic && c->enabled())
            nodes_.push_back({static_cast<Graphic*>(c.get()), frame, clip});
        else if (part == UiPart::Mask && c->enabled())
            masks = true;
    }
    // Narrowed only after the loop, so a mask clips the object's descendants but not graphics on
    // the object itself, whatever the component order. clip is passed by value, so siblings keep
    // theirs.
    if (masks) clip = clip ? clip->intersect(screenBox(frame)) : screenBox(frame);
    for (size_t i = 0; i < object.childCount(); ++i) {
        Object& child = *object.child(i);
        if (!child.activeSelf()) continue;
        const UiRect* rect = nullptr;
        for (const auto& c : child.allComponents())
            if (partOf(*c) == UiPart::Rect) {
                rect = static_cast<const UiRect*>(c.get());
                break;
            }
        walk(child, UiLayout::childFrame(frame, child, rect), clip);
    }
}

Graphic* UiSystem::hit(glm::vec2 p) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        Graphic* g = it->graphic;
        // nodes_ is a snapshot: a graphic may have been switched off since collect().
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (it->clip && !it->clip->contains(p)) continue;
        if (it->frame.containsScreenPoint(p)) return g;
    }
    return nullptr;
}

Graphic* UiSystem::raycast(glm::vec2 screenPoint) {
    collect();
    return hit(screenPoint);
}

void UiSystem::frameStart() {
    std::vector<UiPointer> pointers = source_->poll();
    pointerWentDown_ = std::any_of(pointers.begin(), pointers.end(), [](const UiPointer& p) { return p.wentDown; });
    // With no pointer and nothing held down there is nothing to look up, so the layout is skipped.
    // A press still open takes the full path even when its pointer is gone from the list.
    if (pointers.empty() && !router_.anyPressed()) {
        router_.process(pointers, nullptr);
        return;
    }
    collect();
    router_.process(pointers, [this](glm::vec2 p) -> Object* {
        Graphic* g = hit(p);
        return g ? &g->object() : nullptr;
    });
}

const UiDrawList& UiSystem::buildDrawList() {
    drawListStale_ = false;
    // A glyph atlas that grows or starts over makes earlier glyphs' texture
    // coordinates stale: build the frame again (atlases reset at most once a frame).
    for (int attempt = 0; attempt < 3; ++attempt) {
        // If the count goes from 4 to 5 during a pass, the list is built again; a second pass that
        // starts and ends at 5 stops the loop. The third pass is returned as it is.
        uint64_t atlasChanges = GlyphAtlas::changeCount();
        collect();
        drawList_.clear();
        for (const Node& n : nodes_) n.graphic->appendGeometry(drawList_, n.frame, n.clip);
        if (GlyphAtlas::changeCount() == atlasChanges) break;
    }
    return drawList_;
}

void UiSystem::render() {
    drawListStale_ = true;
}

// Clearing the stale flag matters as well: a later drawList() then returns the empty list instead
// of walking the canvases again.
void UiSystem::quit() {
    router_.reset();
    drawList_.clear();
    drawListStale_ = false;
    nodes_.clear();
}

}  // namespace engine
