#pragma once
// The local games service's views as an in-game panel over every scene:
// the achievements (each configured achievement, unlocked or its progress)
// or the leaderboard (the local player's best score), with a Close button.
// It mirrors LocalGamesService::view() once a frame; closing the panel
// closes the view.
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace engine {

class Button;
class LocalGamesService;
class Text;

class GamesServicePanel : public Behaviour {
  public:
    static constexpr int sortOrder = 29000;  // over the game, under the house ads

    // Makes the panel object ("GamesServiceViews"), kept across scene changes.
    static GamesServicePanel* create();
    // Shows the service's open view; null or no view hides the panel.
    void present(LocalGamesService* games);

    void onCreate() override;

    Object* panel() const { return panel_; }
    Text* title() const { return title_; }
    Text* rows() const { return rows_; }
    Button* closeButton() const { return close_; }

  private:
    Object* panel_ = nullptr;
    Text* title_ = nullptr;
    Text* player_ = nullptr;
    Text* rows_ = nullptr;
    Button* close_ = nullptr;
};

}  // namespace engine
