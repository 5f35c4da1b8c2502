#pragma once
// In a level's content: the level's own objective for the briefing dialog's
// body, written when the content is switched on (the level is chosen).
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class BriefingText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> body;
    std::string text;

    static void describe(engine::TypeBuilder<BriefingText>& t) {
        t.field("body", &BriefingText::body);
        t.field("text", &BriefingText::text);
    }

    void onCreate() override;
};
