#pragma once
// Shows a panel with a text set in the scene each time its object is activated.
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class PopUp : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> pop_up_panel;
    std::string text_to_show;
    engine::Ref<engine::Text> pop_up_text;

    static void describe(engine::TypeBuilder<PopUp>& t) {
        t.field("pop_up_panel", &PopUp::pop_up_panel);
        t.field("text_to_show", &PopUp::text_to_show);
        t.field("pop_up_text", &PopUp::pop_up_text);
    }

    void onActivate() override;
};
