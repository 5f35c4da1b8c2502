/*
 * Builds canvases and rectangles in code for the UI tests and measures the geometry a draw list
 * holds. The recorder's operations are registered under string names, which bindings use to reach
 * them, and each call leaves one text entry for a test to compare. The measuring functions read a
 * batch's vertices as a plain triangle list, three at a time, and look only at positions.
 */
#include "UiTestSupport.h"

#include <cmath>
#include <limits>

#include "platform/core/NumberFormat.h"

namespace uitest {

BUSLINE_COMPONENT(CallRecorder)

void CallRecorder::describe(engine::TypeBuilder<CallRecorder>& t) {
    // These strings must match the call names that tests put in their bindings.
    t.op("Ping", &CallRecorder::Ping);
    t.op("TakeInt", &CallRecorder::TakeInt);
    t.op("TakeFloat", &CallRecorder::TakeFloat);
    t.op("TakeString", &CallRecorder::TakeString);
    t.op("TakeObject", &CallRecorder::TakeObject);
}

void CallRecorder::TakeFloat(float v) {
    calls.push_back("TakeFloat:" + engine::formatNumber(v));
}

engine::Canvas* makeCanvas(const std::string& name, int sortOrder) {
    engine::Object* o = engine::Object::create(name);
    auto* canvas = o->addComponent<engine::Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

engine::UiRect* makeRect(engine::Object* parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 pivot, glm::vec2 size, glm::vec2 position) {
    engine::Object* o = engine::Object::create(name, parent);
    auto* rect = o->addComponent<engine::UiRect>();
    rect->setAnchor(anchor);
    rect->pivot = pivot;
    rect->size = size;
    o->transform().setLocalPosition(glm::vec3(position, 0.f));
    return rect;
}

namespace {
float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

float coveredArea(const engine::UiDrawList& list) {
    float area = 0;
    for (const auto& batch : list.batches())
        for (size_t i = 0; i + 2 < batch.vertices.size(); i += 3) {
            glm::vec2 a = batch.vertices[i].position, b = batch.vertices[i + 1].position,
                      c = batch.vertices[i + 2].position;
            // Half the absolute cross product, so winding does not matter; overlapping triangles
            // are counted once each, not merged.
            area += std::fabs(cross(b - a, c - a)) * 0.5f;
        }
    return area;
}

bool covers(const engine::UiDrawList& list, glm::vec2 p) {
    for (const auto& batch : list.batches())
        for (size_t i = 0; i + 2 < batch.vertices.size(); i += 3) {
            glm::vec2 a = batch.vertices[i].position, b = batch.vertices[i + 1].position,
                      c = batch.vertices[i + 2].position;
            // A triangle collapsed to one point gives zero for all three edge tests below and
            // would seem to cover every point.
            if (std::fabs(cross(b - a, c - a)) < 1e-6f) continue;
            float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
            // Mixed signs put the point outside. Either winding passes, and a point on an edge
            // counts as covered.
            bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
            if (!(negative && positive)) return true;
        }
    return false;
}

engine::UiClipRect bounds(const engine::UiDrawList& list) {
    float inf = std::numeric_limits<float>::infinity();
    // Starts inverted so the first vertex sets both corners; a list without vertices returns this
    // inverted infinite box.
    engine::UiClipRect box{{inf, inf}, {-inf, -inf}};
    for (const auto& batch : list.batches())
        for (const auto& v : batch.vertices) {
            box.min = glm::min(box.min, v.position);
            box.max = glm::max(box.max, v.position);
        }
    return box;
}

}  // namespace uitest
