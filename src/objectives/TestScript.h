/*
 * Registers one object reference and one click operation by name, so that a button can be bound to
 * the handler.
 */
#pragma once
// A test button's handler: shows `path`.
#include "platform/core/Registry.h"

class TestScript : public engine::Behaviour {
public:
    engine::Ref<engine::Object> path;

    static void describe(engine::TypeBuilder<TestScript>& t) {
        t.field("path", &TestScript::path);
        t.op("buttonClicked", &TestScript::buttonClicked);
    }
    void buttonClicked();
};
