#pragma once
// The pictures of the house ads, drawn in code (no image files): a bus on a
// road under a sky, in the colours of one of the house games the ads promote,
// as a banner strip, a poster (interstitial, rewarded video, native panel)
// and a square icon. Pictures are made once per game and shared.
#include <memory>
#include <string>

#include "platform/ui/UiTexture.h"

namespace engine {

class HouseAdArt {
  public:
    struct Game {
        const char* title;
        const char* tagline;
    };
    // Number of house games; a placement index picks one with gameFor().
    static constexpr int gameCount = 3;
    // The house game shown at a placement (any int; negatives too).
    static int gameFor(int placement);
    static const Game& game(int index);

    // 1024 × 80 banner picture, 512 × 288 poster, 128 × 128 icon of a house game (index as gameFor
    // gives).
    static std::shared_ptr<const UiTexture> banner(int game);
    static std::shared_ptr<const UiTexture> poster(int game);
    static std::shared_ptr<const UiTexture> icon(int game);
};

}  // namespace engine
