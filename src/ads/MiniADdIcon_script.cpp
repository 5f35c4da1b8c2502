/*
 * Shows a clickable promotion icon and, with switchadicon on, slides to another one. onUpdate
 * picks a random address in one update and starts Display in the next, which takes the icon from
 * disk or the web. ManageswitchController and Preload ready the next icon on the first child;
 * isNicon says that it is ready, isTransicon that the slide is already due and waits for it.
 * Whichever comes last starts the slide, and advanceSlide ends it by calling rearrangethings,
 * which begins the next round.
 */
#include "ads/MiniADdIcon_script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ads/PromotedGames.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/net/NetSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTexture.h"

using engine::Log;

BUSLINE_COMPONENT(MiniADdIcon_script)

namespace {

std::string randomEntry(const std::vector<std::string>& list) {
    // The list must not be empty, as the upper bound would then be -1; both callers check first.
    return list[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size()) - 1))];
}

// An address without a package id becomes an empty id, which cachedTexture treats as not cached.
std::string idOf(const std::string& address) {
    return PromotedGames::packageIdOf(address).value_or(std::string());
}

}  // namespace

void MiniADdIcon_script::describe(engine::TypeBuilder<MiniADdIcon_script>& t) {
    t.field("switchadicon", &MiniADdIcon_script::switchadicon);
    t.field("speed", &MiniADdIcon_script::speed);
    t.field("quadmesh", &MiniADdIcon_script::quadmesh, engine::MeshLibrary::names());
    t.op("OnMiniaddicon", &MiniADdIcon_script::OnMiniaddicon);
    t.op("OnCrossbtn", &MiniADdIcon_script::OnCrossbtn);
    t.op("OnthisObject", &MiniADdIcon_script::OnthisObject);
    t.op("ManageswitchController", &MiniADdIcon_script::ManageswitchController);
    t.op("switchicontransitionmanager", &MiniADdIcon_script::switchicontransitionmanager);
    t.routine("CallManageRoutine", &MiniADdIcon_script::CallManageRoutine);
    t.routine("CallswitchRoutine", &MiniADdIcon_script::CallswitchRoutine);
}

void MiniADdIcon_script::onStart() {
    recursivecalls = 0;
    checktransition = false;
    // The first child carries the next icon, so without a child switching is turned off.
    if (object().childCount() == 0) {
        switchadicon = false;
    } else {
        child = object().child(0);
        startMarker = transform().localPosition();
        const auto* rect = object().component<engine::UiRect>();
        const float width = rect ? rect->rectSize().x : 0;
        // A rect 120 wide at x 0 slides to x -120; without a UiRect the width counts as 0.
        endMarker = {-width, startMarker.y, startMarker.z};
    }
    checkurl = false;
    checkshowadd = true;
    url.clear();
    miniicon_url.clear();
    tempaddpackage.clear();
    switchtempaddpackage.clear();
    auto* image = object().component<engine::Image>();
    // Hidden until Display has a sprite to put in it.
    if (image) image->setEnabled(false);
    // With neither component nothing could show the icon, so onUpdate then deactivates the object
    // instead of starting Display.
    if (!image && !object().component<engine::MeshRenderer>()) checkshowadd = false;
    started_ = true;
    if (PromotedGames::list().empty()) object().setActive(false);
}

void MiniADdIcon_script::onActivate() {
    if (PromotedGames::list().empty()) {
        if (started_) object().setActive(false);  // before the start, onStart does it
        return;
    }
    if (!checkurl) return;
    // Coming back with the next icon ready starts its slide; otherwise the current choice is
    // dropped and onUpdate picks a new address.
    if (isNicon) {
        switchicontransitionmanager();
    } else {
        if (auto* image = object().component<engine::Image>()) image->setEnabled(false);
        // Both must be cleared: with tempurl left in place, onUpdate would take up the same
        // address again.
        checkurl = false;
        tempurl.clear();
    }
}

void MiniADdIcon_script::onUpdate() {
    if (!checkurl) {
        // Takes up the address picked in an earlier update; checkurl then closes this branch until
        // a reactivation reopens it.
        if (!tempurl.empty()) {
            url = tempurl;
            tempaddpackage = idOf(url);
            checkurl = true;
            miniicon_url = PromotedGames::storeLink(tempaddpackage);
            if (checkshowadd)
                startRoutine(Display(), "Display");
            else
                object().setActive(false);
        } else {
            const std::vector<std::string> games = PromotedGames::list();
            Log::info("Count-" + engine::formatNumber(static_cast<int>(games.size())));
            if (!games.empty()) {
                tempurl = randomEntry(games);
                if (switchadicon) {
                    // The next icon is prepared after 2 s and its slide falls due after 4 s, both
                    // in real time, so a download of up to about 2 s does not delay the slide.
                    startRoutine(CallManageRoutine(2), "CallManageRoutine");
                    startRoutine(CallswitchRoutine(4), "CallswitchRoutine");
                }
            }
        }
    }
    if (checktransition) advanceSlide();
}

void MiniADdIcon_script::OnMiniaddicon() {
    if (!miniicon_url.empty()) engine::Services::openUrl(miniicon_url);
}

void MiniADdIcon_script::OnCrossbtn() {
    // An object that is already off does not queue a second return.
    if (!object().activeSelf()) return;
    object().setActive(false);
    callLater("OnthisObject", 11);
}

void MiniADdIcon_script::OnthisObject() {
    object().setActive(true);
}

engine::Routine MiniADdIcon_script::CallManageRoutine(float sec) {
    co_await engine::waitRealSeconds(sec);
    ManageswitchController();
}

engine::Routine MiniADdIcon_script::CallswitchRoutine(float sec) {
    co_await engine::waitRealSeconds(sec);
    switchicontransitionmanager();
}

// Gives null for an empty id, a missing file or bytes that do not decode; both callers then
// download the icon and write the file.
std::shared_ptr<engine::UiTexture> MiniADdIcon_script::cachedTexture(const std::string& packageId) {
    if (packageId.empty()) return nullptr;
    const std::string file = PromotedGames::iconFile(packageId);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return nullptr;
    auto texture = std::make_shared<engine::UiTexture>(512, 512);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (!texture->loadImageBytes(bytes)) return nullptr;
    return texture;
}

engine::Routine MiniADdIcon_script::Display() {
    std::shared_ptr<engine::UiTexture> texture = cachedTexture(tempaddpackage);
    if (!texture) {
        engine::WebRequestPtr request = engine::NetSystem::http().get(url);
        co_await engine::waitFor(request);
        texture = std::make_shared<engine::UiTexture>(512, 512);
        // The order matters: the bytes are decoded only after a successful request, and an empty
        // id is refused before iconFile is asked for a name.
        if (request->failed() || !texture->loadImageBytes(request->bytes()) ||
            tempaddpackage.empty()) {
            Log::info("this run");
            object().setActive(false);
            co_return;
        }
        // Written only after the bytes have decoded, so an unreadable answer is not cached.
        PromotedGames::writeFile(PromotedGames::iconFile(tempaddpackage), request->bytes());
    }
    tempaddsprite = PromotedGames::spriteOf(texture);
    // On an object with both components the mesh renderer is used and the Image is left as it is.
    if (auto* renderer = object().component<engine::MeshRenderer>()) {
        renderer->mesh = quadmesh;
        renderer->material().setMainTexture(engine::Texture::fromPixels(
            texture->width(), texture->height(), texture->pixels().data(), texture->pixels().size()));
        renderer->material().setShader(engine::Shader::Sprite);
    } else if (auto* image = object().component<engine::Image>()) {
        image->setEnabled(true);
        image->setSprite(tempaddsprite);
    }
}

void MiniADdIcon_script::ManageswitchController() {
    const std::vector<std::string> games = PromotedGames::list();
    if (isNicon || !switchadicon || games.empty()) return;
    // Draws again while the pick has the id of the icon on show. The 13th pick is kept whatever it
    // is, so a list with a single game ends up repeating it instead of looping forever.
    for (;;) {
        switchurl = randomEntry(games);
        ++recursivecalls;
        if (idOf(switchurl) != tempaddpackage || recursivecalls > 12) break;
    }
    recursivecalls = 0;
    switchtempaddpackage = idOf(switchurl);
    startRoutine(Preload(), "Preload");
}

engine::Routine MiniADdIcon_script::Preload() {
    std::shared_ptr<engine::UiTexture> texture = cachedTexture(switchtempaddpackage);
    if (!texture) {
        engine::WebRequestPtr request = engine::NetSystem::http().get(switchurl);
        co_await engine::waitFor(request);
        texture = std::make_shared<engine::UiTexture>(512, 512);
        if (request->failed() || !texture->loadImageBytes(request->bytes()) ||
            switchtempaddpackage.empty()) {
            // Unlike in Display, a failure leaves the object active and leads to another random
            // pick.
            ManageswitchController();
            co_return;
        }
        PromotedGames::writeFile(PromotedGames::iconFile(switchtempaddpackage), request->bytes());
    }
    switchtempaddsprite = PromotedGames::spriteOf(texture);
    if (object().component<engine::Image>() && child)
        if (auto* next = child->component<engine::Image>()) next->setSprite(switchtempaddsprite);
    // Set after the child has its sprite, because this flag lets the slide start.
    isNicon = true;
    // The slide was already due and has been waiting for this icon.
    if (isTransicon) switchicontransitionmanager();
}

void MiniADdIcon_script::switchicontransitionmanager() {
    if (!switchadicon) return;
    if (isNicon) {
        checktransition = true;
        // advanceSlide measures in the same real time, so the slide does not follow the game's
        // time scale.
        startTime = engine::Time::realTime();
        isTransicon = false;
        journeyLength = glm::distance(startMarker, endMarker);
    } else {
        // Only notes that the slide is due; Preload starts it when the icon is ready.
        isTransicon = true;
    }
}

void MiniADdIcon_script::advanceSlide() {
    const double elapsed = engine::Time::realTime() - startTime;
    // The share of the way covered: with speed 200 and a length of 100, t is 0.5 after 0.25 s. A
    // length of 0 gives 2, which ends the slide at once and avoids a division by zero.
    const float t = journeyLength > 0 ? static_cast<float>(elapsed) * speed / journeyLength : 2.f;
    transform().setLocalPosition(glm::mix(startMarker, endMarker, std::clamp(t, 0.f, 1.f)));
    // t itself is not clamped, only the position is, so this test can see that the end has been
    // passed.
    if (t <= 1) return;
    checktransition = false;
    // The object jumps back to its start and takes over the child's sprite below, so it now shows
    // the new icon itself.
    transform().setLocalPosition(startMarker);
    if (auto* image = object().component<engine::Image>()) {
        tempaddsprite = child && child->component<engine::Image>()
                            ? child->component<engine::Image>()->sprite()
                            : switchtempaddsprite;
        image->setSprite(tempaddsprite);
    }
    rearrangethings();
}

void MiniADdIcon_script::rearrangethings() {
    tempaddpackage = switchtempaddpackage;
    miniicon_url = PromotedGames::storeLink(tempaddpackage);
    // Must be cleared before ManageswitchController is called, which returns at once while it is
    // true.
    isNicon = false;
    const std::vector<std::string> games = PromotedGames::list();
    // A game listed more often stays longer: three entries containing its id give 2 * 3 = 6 s
    // before the next slide is due.
    const auto n = std::count_if(games.begin(), games.end(), [this](const std::string& game) {
        return game.find(tempaddpackage) != std::string::npos;
    });
    startRoutine(CallswitchRoutine(2.f * static_cast<float>(n)), "CallswitchRoutine");
    ManageswitchController();
}
