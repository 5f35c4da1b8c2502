#pragma once
// On the desktop, a key that clicks the button on its object, as a tap would
// (the button's own onClick, only while the button shows and takes clicks).
// Buttons sharing a key take turns: one press clicks one button, so a button
// that another's click shows in the same frame waits for the next press.
#include <optional>
#include <string>

#include "platform/core/Registry.h"
#include "platform/input/Keys.h"

class KeyButton : public engine::Behaviour {
public:
    std::string key;  // an SDL key name ("E"); a gamepad button may hold it too (docs/controls.md)

    static void describe(engine::TypeBuilder<KeyButton>& t) { t.field("key", &KeyButton::key); }

    void onStart() override;
    void onUpdate() override;

private:
    std::optional<engine::Key> key_;  // `key`, read once when the button starts
};
