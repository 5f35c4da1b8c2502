/*
 * Turns promoted-game addresses into checked ids, file names, links and sprites, and stores or
 * shows their pictures. The list comes from static data that QuillonAds fills while reading a
 * configuration document, so it is empty until then. Pass an address through packageIdOf before
 * building a file name or link from it. loadPictureInto works without the list and shares only
 * spriteOf with the rest.
 */
#include "ads/PromotedGames.h"

#include <fstream>

#include "ads/AGameUtils.h"
#include "ads/QuillonAds.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/files/Paths.h"
#include "platform/files/Platform.h"
#include "platform/net/NetSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTexture.h"

using ArvestaAdSdk::QuillonAds;

std::vector<std::string> PromotedGames::list() {
    if (engine::Platform::isPhone()) return QuillonAds::arlist;
    std::vector<std::string> games;
    // arrpackages keeps an empty slot for each number without a valid game, so slots "a", "", "c"
    // give the list "a", "c".
    for (const std::string& address : QuillonAds::arrpackages)
        if (!address.empty()) games.push_back(address);
    return games;
}

std::optional<std::string> PromotedGames::packageIdOf(const std::string& address) {
    std::optional<std::string> id = QuillonAds::packageIdOf(address);
    if (!id || !AGameUtils::isValidPackageId(*id)) return std::nullopt;
    return id;
}

std::string PromotedGames::iconFile(const std::string& packageId) {
    return engine::Paths::persistentDir() + "/" + packageId + ".png";
}

std::string PromotedGames::storeLink(const std::string& packageId) {
    return "market://details?id=" + packageId;
}

engine::SpriteRef PromotedGames::spriteOf(std::shared_ptr<const engine::UiTexture> texture) {
    return engine::Sprite::wholeTexture(std::move(texture), {0.5f, 0.5f}, 128);
}

bool PromotedGames::writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string partial = path + ".part";
    {
        // The inner scope closes the stream, flushing its buffer, before the rename.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            engine::Log::error("cannot write " + path);
            return false;
        }
    }
    // Renamed into place, so a half-written icon is never taken for a cached one.
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        engine::Log::error("cannot write " + path);
        return false;
    }
    return true;
}

// The address and target are copies, because the routine outlives the call that started it.
engine::Routine loadPictureInto(std::string address, engine::Ref<engine::Object> target) {
    auto texture = std::make_shared<engine::UiTexture>(512, 512);
    engine::WebRequestPtr request = engine::NetSystem::http().get(address);
    co_await engine::waitFor(request);
    if (request->failed()) {
        engine::Log::info("filenotfound" + request->error());
        co_return;
    }
    std::string error;
    if (!texture->loadImageBytes(request->bytes(), &error)) {
        engine::Log::error("picture not shown: " + address + ": " + error);
        co_return;
    }
    // The target is resolved only after the wait, since the object may be destroyed during the
    // download; the picture is then dropped.
    if (engine::Object* object = target.get())
        if (auto* image = object->component<engine::Image>()) {
            image->setEnabled(true);
            image->setSprite(PromotedGames::spriteOf(texture));
        }
}
