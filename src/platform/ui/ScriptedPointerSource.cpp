/*
 * Holds the current state of each scripted pointer in a map. Calls change position, down and the
 * two edge flags, and poll() copies them out and clears the flags so that each edge is reported
 * once.
 */
#include "platform/ui/ScriptedPointerSource.h"

namespace engine {

void ScriptedPointerSource::moveTo(int id, glm::vec2 position) {
    UiPointer& p = pointers_[id];
    p.id = id;
    p.position = position;
}

void ScriptedPointerSource::press(int id, glm::vec2 position) {
    moveTo(id, position);
    UiPointer& p = pointers_[id];
    // Pressing a held pointer only moves it; a second wentDown would look like a new press.
    if (p.down) return;
    p.down = true;
    p.wentDown = true;
}

void ScriptedPointerSource::release(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    it->second.down = false;
    it->second.wentUp = true;
}

void ScriptedPointerSource::tap(int id, glm::vec2 position) {
    press(id, position);
    release(id);
}

void ScriptedPointerSource::remove(int id) {
    pointers_.erase(id);
}

std::vector<UiPointer> ScriptedPointerSource::poll() {
    std::vector<UiPointer> out;
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        out.push_back(it->second);
        UiPointer& p = it->second;
        // Decided before the flags are cleared. A touch that was only moved, never pressed, also
        // lasts for a single poll.
        bool touchEnded = p.id != 0 && !p.down && (p.wentUp || !p.wentDown);
        p.wentDown = p.wentUp = false;
        it = touchEnded ? pointers_.erase(it) : std::next(it);
    }
    return out;
}

}  // namespace engine
