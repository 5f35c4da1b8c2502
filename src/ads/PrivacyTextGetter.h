#pragma once
// Loads the privacy wording (GameId + "UserContent.txt", encrypted like the
// configuration documents) into privacy_Content and the splash picture into
// G_loadingsplash, when a scene control calls onloadprivacycontent.
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Sprite.h"

class PrivacyTextGetter : public engine::Behaviour {
  public:
    static inline std::string privacy_Content;
    std::string filePath;
    std::string imagePath;
    engine::Ref<engine::Object> G_loadingsplash;
    engine::SpriteRef tempaddsprite;

    static void describe(engine::TypeBuilder<PrivacyTextGetter>& t);

    void onloadprivacycontent();

  private:
    engine::Routine LoadContent();
};
