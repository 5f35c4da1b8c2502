#pragma once
// Test component types with one field of every kind, and a helper that writes
// a data folder (build list, scenes, prefabs) from strings.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "support/TestPaths.h"

namespace scenetest {

enum class Mode { Once, Loop };

class Widget : public engine::Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    glm::vec3 offset{0.f};
    engine::Color tint;
    Mode mode = Mode::Once;
    engine::Ref<engine::Object> target;
    engine::Ref<Widget> other;
    std::vector<engine::Ref<engine::Object>> items;
    std::vector<engine::OperationBinding> onClick;
    int clicked = -1;
    std::string said;

    static void describe(engine::TypeBuilder<Widget>& t) {
        t.field("count", &Widget::count);
        t.field("speed", &Widget::speed);
        t.field("flag", &Widget::flag);
        t.field("text", &Widget::text);
        t.field("offset", &Widget::offset);
        t.field("tint", &Widget::tint);
        t.field("mode", &Widget::mode, {{"Once", Mode::Once}, {"Loop", Mode::Loop}});
        t.field("target", &Widget::target);
        t.field("other", &Widget::other);
        t.field("items", &Widget::items);
        t.field("onClick", &Widget::onClick);
        t.op("Click", &Widget::Click);
        t.op("Say", &Widget::Say);
    }
    void Click(int value) { clicked = value; }
    void Say(const std::string& s) { said = s; }
};

// Writes files below a fresh temporary data folder.
struct DataFolder {
    testsupport::TempDir dir;
    void write(const std::string& relative, const std::string& text);
    std::filesystem::path path() const { return dir.path; }
};

}  // namespace scenetest
