/*
 * Downloads the icons of promoted games to disk one at a time. loadAddsicon picks the entry at
 * iterateicon and starts CacheIcon, which moves the index on and calls loadAddsicon again, so the
 * chain runs until the list ends or a download fails. The fields url and tempaddpackage carry the
 * current entry into the routine.
 */
#include "ads/LoadAdIcon.h"

#include <exception>
#include <filesystem>

#include "ads/PromotedGames.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Object.h"
#include "platform/net/NetSystem.h"

using engine::Log;

BUSLINE_COMPONENT(LoadAdIcon)

void LoadAdIcon::onCreate() {
    iterateicon = 0;
    object().keepAcrossScenes();
}

void LoadAdIcon::loadAddsicon() {
    try {
        const std::vector<std::string> games = PromotedGames::list();
        // Ends the chain once iterateicon reaches the list's size, and at once for an empty list.
        if (iterateicon < 0 || iterateicon >= static_cast<int>(games.size())) return;
        url = games[static_cast<size_t>(iterateicon)];
        std::optional<std::string> id = PromotedGames::packageIdOf(url);
        if (!id) {
            Log::error("LoadAdIcon: no valid package id in \"" + url + "\"");
            // The index must move before the recursive call, or that call would meet the same
            // entry again.
            ++iterateicon;
            loadAddsicon();
            return;
        }
        tempaddpackage = *id;
        startRoutine(CacheIcon(), "CacheIcon");
    } catch (const std::exception&) {
        Log::error("LoadAdIcon Not Loaded");
    }
}

engine::Routine LoadAdIcon::CacheIcon() {
    const std::string file = PromotedGames::iconFile(tempaddpackage);
    std::error_code error;
    // With an error_code, a file system error counts as "not there" instead of throwing, and the
    // icon is downloaded.
    if (std::filesystem::exists(file, error)) {
        Log::error("LoadAdIcon   iterateicon    " + engine::formatNumber(iterateicon) +
                   "tempaddpackage   " + tempaddpackage);
        // The wait spreads a run of cached icons over frames instead of checking them in one go.
        co_await engine::nextFrame();
        ++iterateicon;
        loadAddsicon();
        co_return;
    }
    engine::WebRequestPtr request = engine::NetSystem::http().get(url);
    co_await engine::waitFor(request);
    if (request->failed()) {
        Log::info("Internet not connected-- couldnot find icon");
        // iterateicon stays on this entry, so a later loadAddsicon call tries the same icon again.
        co_return;
    }
    PromotedGames::writeFile(file, request->bytes());
    ++iterateicon;
    loadAddsicon();
}
