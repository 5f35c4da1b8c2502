#include "level/KeyButton.h"

#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/Platform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

BUSLINE_COMPONENT(KeyButton)

namespace {
// The frame in which each key last clicked a button.
std::map<engine::Key, uint64_t>& usedIn() {
    static std::map<engine::Key, uint64_t> frames;
    return frames;
}
}  // namespace

void KeyButton::onStart() {
    if (!engine::Keys::fromName(key)) engine::Log::error(object().path() + ": KeyButton has no key named \"" + key + "\"");
}

void KeyButton::onUpdate() {
    std::optional<engine::Key> k = engine::Keys::fromName(key);
    if (!k || engine::Platform::isPhone() || !engine::Input::current().keyDown(*k)) return;
    auto* button = object().component<engine::Button>();
    if (!button || !button->interactable || !object().activeInHierarchy()) return;
    uint64_t frame = engine::Time::frameCount();
    auto used = usedIn().find(*k);
    if (used != usedIn().end() && used->second == frame) return;
    usedIn()[*k] = frame;
    button->click();
}
