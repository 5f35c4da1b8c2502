#pragma once
// The promoted games the cross-promotion icons show, and the files and links
// made from them. On the phone the list is QuillonAds::arlist (games not
// installed); elsewhere, with no way to ask what is installed, it is every
// valid entry of QuillonAds::arrpackages. A package id becomes part of a file
// name and a link only after AGameUtils::isValidPackageId.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Object;
}

class PromotedGames {
  public:
    // Icon addresses of the games to promote.
    static std::vector<std::string> list();
    // The checked package id of an icon address; none when it has none or it is not valid.
    static std::optional<std::string> packageIdOf(const std::string& address);
    // Persistent data folder + "/" + id + ".png" (id already checked).
    static std::string iconFile(const std::string& packageId);
    // "market://details?id=" + id.
    static std::string storeLink(const std::string& packageId);
    // A sprite of the whole texture: pivot at the centre, 128 pixels per unit.
    static engine::SpriteRef spriteOf(std::shared_ptr<const engine::UiTexture> texture);
    // Writes bytes to path; false and an error line when it cannot.
    static bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

// A timed routine that loads the picture at address (a web request, file://
// included) into a 512 × 512 texture and, when target has an image, enables
// it and shows the picture there; on an error it logs "filenotfound" and the
// error and stops.
engine::Routine loadPictureInto(std::string address, engine::Ref<engine::Object> target);
