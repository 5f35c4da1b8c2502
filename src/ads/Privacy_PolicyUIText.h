#pragma once
// Fills its texts with the privacy wording (GameId + "UserContent.txt",
// encrypted like the configuration documents), read once per process: later
// scenes reuse it. In the consent scene (build index 0) it reads the wording
// only before consent has been given.
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class Privacy_PolicyUIText : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Text>> privacyUI;
    std::string filePath;
    static inline std::string result;
    static inline bool check = false;  // the wording was loaded in this process

    static void describe(engine::TypeBuilder<Privacy_PolicyUIText>& t) {
        t.field("privacyUI", &Privacy_PolicyUIText::privacyUI);
        t.op("PrivacyEnd", &Privacy_PolicyUIText::PrivacyEnd);
    }

    void onStart() override;
    void PrivacyEnd();

  private:
    engine::Routine LoadWording();
    void show();
};
