/*
 * Turns a desktop key press into a click on the button beside this component, with one record
 * shared by all instances of the frame in which each key last clicked.
 */
#include "level/KeyButton.h"

#include <map>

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
    key_ = engine::Keys::fromName(key);
    if (!key_) engine::Log::error(object().path() + ": KeyButton has no key named \"" + key + "\"");
}

void KeyButton::onUpdate() {
    if (!key_ || engine::Platform::isPhone() || !engine::Input::current().keyDown(*key_)) return;
    auto* button = object().component<engine::Button>();
    // Tested before the frame is recorded, so a hidden or disabled button does not use up the
    // press for another one with the same key.
    if (!button || !button->interactable || !object().activeInHierarchy()) return;
    uint64_t frame = engine::Time::frameCount();
    auto used = usedIn().find(*key_);
    if (used != usedIn().end() && used->second == frame) return;
    // Recorded before click(), so a button that the click brings up finds this press already
    // spent.
    usedIn()[*key_] = frame;
    button->click();
}
