/*
 * Builds one dimmed full-screen panel and fills it with achievement or leaderboard text from the
 * local games service. onCreate makes the widgets once and leaves their canvas inactive; present
 * then switches that canvas on or off and rewrites the texts. The panel stores no view of its own:
 * the Close button changes the service, and the next present call picks that up. present uses the
 * widgets unchecked, so onCreate must have run before it.
 */
#include "platform/services/GamesServicePanel.h"

#include <cmath>

#include "platform/core/NumberFormat.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/OverlayWidgets.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace engine {

BUSLINE_COMPONENT(GamesServicePanel)

namespace {

std::string achievementRows(const LocalGamesService& games) {
    if (games.achievementIds().empty()) return "No achievements are configured.";
    std::string rows;
    for (const std::string& id : games.achievementIds()) {
        // Progress is rounded down so that a locked achievement never reads as complete: 99.7
        // shows "99 %", and only 100 or more shows "unlocked".
        double progress = LocalGamesService::progress(id);
        rows +=
            (rows.empty() ? "" : "\n") + id + "    " +
            (progress >= 100 ? std::string("unlocked") : formatNumber(std::floor(progress)) + " %");
    }
    return rows;
}

std::string leaderboardRows(const LocalGamesService& games) {
    // An absent score is told apart from a score of 0: only the former reads "no score yet".
    auto best = LocalGamesService::bestScore(games.leaderboardId());
    return games.leaderboardId() + "\n" + LocalGamesService::playerName + "    " +
           (best ? formatNumber(static_cast<long long>(*best)) : std::string("no score yet"));
}

}  // namespace

GamesServicePanel* GamesServicePanel::create() {
    Object* root = Object::create("GamesServiceViews");
    root->keepAcrossScenes();
    return root->addComponent<GamesServicePanel>();
}

void GamesServicePanel::onCreate() {
    Object* canvas = Object::create("GamesServiceCanvas", &object());
    canvas->addComponent<Canvas>()->sortOrder = sortOrder;
    Object* screen = overlay::fill("GamesServiceScreen", canvas);
    overlay::picture(screen, nullptr, {0, 0, 0, 0.6f});
    panel_ = screen;
    Object* box =
        overlay::rect("Box", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 520});
    overlay::picture(box, nullptr, {0.13f, 0.16f, 0.22f, 1});
    title_ =
        overlay::label(overlay::rect("Title", box, {0, 1}, {1, 1}, {0.5f, 1}, {-48, 70}, {0, -16}),
                       "", 40, TextAnchor::MiddleLeft);
    player_ =
        overlay::label(overlay::rect("Player", box, {0, 1}, {1, 1}, {0.5f, 1}, {-48, 36}, {0, -86}),
                       std::string("Signed in as ") + LocalGamesService::playerName, 22,
                       TextAnchor::MiddleLeft, {0.75f, 0.8f, 0.9f, 1});
    rows_ = overlay::label(
        overlay::rect("Rows", box, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-48, -240}, {0, -10}), "", 28,
        TextAnchor::UpperLeft);
    Object* close =
        overlay::rect("Close", box, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 60}, {0, 20});
    // The service is looked up at click time, so the button holds no pointer that could outlive
    // it. The cast gives null for no service or another kind, and the click then does nothing.
    close_ = overlay::button(
        close, "Close",
        [] {
            if (auto* games = dynamic_cast<LocalGamesService*>(Services::games()))
                games->closeView();
        },
        this);
    canvas->setActive(false);
}

void GamesServicePanel::present(LocalGamesService* games) {
    using View = LocalGamesService::View;
    // Null and a service with no open view both become View::None, so everything after the early
    // return can use games unchecked.
    View view = games ? games->view() : View::None;
    panel_->parent()->setActive(view != View::None);
    if (view == View::None) return;
    title_->text = view == View::Achievements ? "Achievements" : "Leaderboard";
    player_->text = std::string(games->signedIn() ? "Signed in as " : "Not signed in: ") +
                    LocalGamesService::playerName;
    rows_->text = view == View::Achievements ? achievementRows(*games) : leaderboardRows(*games);
}

}  // namespace engine
