/*
 * Paints small bus scenes pixel by pixel into textures, and supplies the game name and tagline
 * that go with them. A request for a banner, poster or icon goes through cached, which runs paint
 * only the first time a game is asked for; drawScene then lays the picture down from back to front
 * through a Painter. Shapes scale with the picture and the bus length, so one routine serves all
 * three formats. The caches last until the process ends and are filled without a lock, so calls
 * belong on one thread.
 */
#include "platform/services/HouseAdArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

struct Rgb {
    float r, g, b;
};

struct Palette {
    Rgb skyTop, skyBottom, ground, body, stripe, accent;
};

// One palette per house game; the props differ too (see drawScene).
constexpr std::array<Palette, HouseAdArt::gameCount> palettes = {{
    {{0.16f, 0.42f, 0.78f},
     {0.62f, 0.83f, 0.97f},
     {0.30f, 0.58f, 0.26f},
     {0.98f, 0.66f, 0.12f},
     {0.85f, 0.20f, 0.15f},
     {1.00f, 0.93f, 0.45f}},
    {{0.10f, 0.45f, 0.40f},
     {0.66f, 0.90f, 0.80f},
     {0.36f, 0.38f, 0.42f},
     {0.20f, 0.62f, 0.86f},
     {0.97f, 0.97f, 0.97f},
     {1.00f, 0.85f, 0.20f}},
    {{0.36f, 0.14f, 0.52f},
     {0.98f, 0.55f, 0.42f},
     {0.50f, 0.33f, 0.22f},
     {0.86f, 0.18f, 0.28f},
     {0.15f, 0.15f, 0.18f},
     {1.00f, 0.78f, 0.30f}},
}};

// The index ties this table to palettes and to the props in drawScene, where 1 gets parking bays
// and 2 a ramp. Raising gameCount without adding an entry to both tables still compiles, but
// leaves null titles and an all-black palette.
constexpr std::array<HouseAdArt::Game, HouseAdArt::gameCount> games = {{
    {"Busline City", "Drive every route in town"},
    {"Coach Parking", "Park it perfect, bay after bay"},
    {"Ramp Rush Bus", "Jump the ramps, land the bus"},
}};

// A tiny painter over RGBA pixels (top row first), with a one-pixel soft edge on round shapes.
class Painter {
  public:
    explicit Painter(UiTexture& texture) : t_(texture), w_(texture.width()), h_(texture.height()) {}

    // Lays colour c over one pixel. Skipping alpha at or below 0 and capping it at 1 lets the
    // round shapes pass raw edge distances as coverage, and the bounds test drops pixels outside
    // the picture.
    void blend(int x, int y, Rgb c, float alpha) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
        alpha = std::min(alpha, 1.f);
        uint8_t* p = &t_.mutablePixels()[(static_cast<size_t>(y) * w_ + x) * 4];
        // Mixes a byte with a 0 to 1 colour: 100 under white at alpha 0.5 gives 50 + 127.5 =
        // 177.5, rounded to 178.
        auto mix = [alpha](uint8_t under, float over) {
            return static_cast<uint8_t>(std::lround(under * (1 - alpha) + over * 255 * alpha));
        };
        p[0] = mix(p[0], c.r);
        p[1] = mix(p[1], c.g);
        p[2] = mix(p[2], c.b);
        p[3] = static_cast<uint8_t>(std::lround(p[3] * (1 - alpha) + 255 * alpha));
    }
    void rect(float x0, float y0, float x1, float y1, Rgb c, float alpha = 1) {
        // Partly covered pixels are filled whole: x from 2.3 to 4.1 paints columns 2, 3 and 4.
        for (int y = std::max(0, int(y0)); y < std::min(h_, int(std::ceil(y1))); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(w_, int(std::ceil(x1))); ++x)
                blend(x, y, c, alpha);
    }
    void verticalGradient(float y0, float y1, Rgb top, Rgb bottom) {
        for (int y = std::max(0, int(y0)); y < std::min(h_, int(std::ceil(y1))); ++y) {
            float f = (y - y0) / std::max(1.f, y1 - y0);
            rect(0, y, w_, y + 1,
                 {top.r + (bottom.r - top.r) * f, top.g + (bottom.g - top.g) * f,
                  top.b + (bottom.b - top.b) * f});
        }
    }
    void roundRect(float x0, float y0, float x1, float y1, float radius, Rgb c) {
        for (int y = std::max(0, int(y0)); y < std::min(h_, int(std::ceil(y1))); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(w_, int(std::ceil(x1))); ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // dx and dy measure how far the pixel centre lies outside the rectangle shrunk by
                // radius on each side, and are 0 within it. Coverage falls from 1 to 0 across the
                // outline: with radius 5, a distance of 4.5 gives 1, 5 gives 0.5 and 5.5 gives 0.
                float dx = std::max({x0 + radius - px, 0.f, px - (x1 - radius)});
                float dy = std::max({y0 + radius - py, 0.f, py - (y1 - radius)});
                blend(x, y, c, radius + 0.5f - std::sqrt(dx * dx + dy * dy));
            }
    }
    void circle(float cx, float cy, float radius, Rgb c) {
        for (int y = std::max(0, int(cy - radius - 1)); y < std::min(h_, int(cy + radius + 2)); ++y)
            for (int x = std::max(0, int(cx - radius - 1)); x < std::min(w_, int(cx + radius + 2));
                 ++x)
                blend(x, y, c, radius + 0.5f - std::hypot(x + 0.5f - cx, y + 0.5f - cy));
    }
    // A filled triangle with a flat bottom at y0 from x0 to x1, its top at (xTop, yTop).
    void ramp(float x0, float x1, float y0, float xTop, float yTop, Rgb c) {
        for (int y = std::max(0, int(yTop)); y < std::min(h_, int(y0)); ++y) {
            // f runs from 0 at the tip to 1 at the base, sampled at the row's centre: with yTop 10
            // and y0 20, row 14 gives 0.45, so each side is 45 % of the way out.
            float f = (y + 0.5f - yTop) / std::max(1.f, y0 - yTop);
            rect(xTop + (x0 - xTop) * f, y, xTop + (x1 - xTop) * f, y + 1, c);
        }
    }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    UiTexture& t_;
    int w_, h_;
};

constexpr Rgb white{1, 1, 1}, dark{0.12f, 0.12f, 0.14f}, glass{0.70f, 0.88f, 0.98f},
    grey{0.55f, 0.56f, 0.58f};

// A bus seen from the side, `length` long with its wheels on `groundY`, nose to the right.
void drawBus(Painter& p, const Palette& c, float left, float groundY, float length) {
    // The body ends 0.9 of a wheel radius above the ground, so the wheels overlap it and must be
    // painted after it. A length of 250 gives height 90, wheel 18.75 and a roof 106.875 above the
    // ground.
    float height = length * 0.36f, wheel = length * 0.075f;
    float top = groundY - wheel * 0.9f - height;
    p.roundRect(left, top, left + length, groundY - wheel * 0.9f, length * 0.05f, c.body);
    p.rect(left + length * 0.02f, top + height * 0.62f, left + length * 0.98f, top + height * 0.74f,
           c.stripe);
    for (int i = 0; i < 5; ++i) {
        float x = left + length * (0.06f + i * 0.16f);
        p.roundRect(x, top + height * 0.14f, x + length * 0.12f, top + height * 0.5f,
                    length * 0.015f, glass);
    }
    p.roundRect(left + length * 0.86f, top + height * 0.14f, left + length * 0.96f,
                top + height * 0.86f, length * 0.015f, glass);  // the door and windscreen
    for (float at : {0.2f, 0.78f}) {
        p.circle(left + length * at, groundY - wheel, wheel, dark);
        p.circle(left + length * at, groundY - wheel, wheel * 0.45f, grey);
    }
    p.circle(left + length * 0.985f, groundY - wheel * 1.6f, length * 0.012f,
             c.accent);  // headlight
}

// Sky, sun, road and the game's prop, with the bus at `busLeft` of `busLength`.
void drawScene(Painter& p, int game, float busLeft, float busLength) {
    // The index is used unchecked here; cached has already clamped it.
    const Palette& c = palettes[game];
    float w = p.width(), h = p.height();
    float road = h * 0.78f;
    p.verticalGradient(0, road, c.skyTop, c.skyBottom);
    p.circle(w * 0.84f, h * 0.24f, h * 0.13f, c.accent);
    p.rect(0, road, w, h, c.ground);
    p.rect(0, road + h * 0.04f, w, road + h * 0.16f, dark);
    for (float x = 0; x < w; x += h * 0.36f)
        p.rect(x, road + h * 0.095f, x + h * 0.18f, road + h * 0.11f, white);
    // Steps of 0.6 give three lines, at -0.1, 0.5 and 1.1 bus lengths from the bus's left end.
    if (game == 1)
        for (float x = busLeft - busLength * 0.1f; x < busLeft + busLength * 1.3f;
             x += busLength * 0.6f)
            p.rect(x, road + h * 0.04f, x + h * 0.015f, road + h * 0.16f,
                   c.accent);  // parking bay lines
    // The tip sits above the right end of the base, so the ramp rises to a vertical drop. On the
    // poster it spans x 345 to 520, and rect clips the part past 512.
    if (game == 2)
        p.ramp(busLeft + busLength * 1.1f, busLeft + busLength * 1.8f, road + h * 0.04f,
               busLeft + busLength * 1.8f, road - h * 0.22f, c.stripe);
    drawBus(p, c, busLeft, road + h * 0.1f, busLength);
}

std::shared_ptr<const UiTexture> paint(int width, int height, int game, float busLeft,
                                       float busLength) {
    auto texture = std::make_shared<UiTexture>(width, height);
    Painter painter(*texture);
    drawScene(painter, game, busLeft, busLength);
    texture->markChanged();
    return texture;
}

int clampGame(int game) {
    return std::clamp(game, 0, HouseAdArt::gameCount - 1);
}

template <class Make>
std::shared_ptr<const UiTexture> cached(
    std::array<std::shared_ptr<const UiTexture>, HouseAdArt::gameCount>& cache, int game,
    Make make) {
    // Out-of-range indices share the nearest slot: 7 uses game 2. If make throws, the slot stays
    // empty and the next call tries again.
    auto& slot = cache[clampGame(game)];
    if (!slot) slot = make(clampGame(game));
    return slot;
}

}  // namespace

int HouseAdArt::gameFor(int placement) {
    // In C++ the remainder keeps the sign of the dividend, so gameCount is added before the second
    // %: -1 gives -1 + 3 = 2, while 4 gives 1 + 3 = 4 and then 1.
    return ((placement % gameCount) + gameCount) % gameCount;
}

const HouseAdArt::Game& HouseAdArt::game(int index) {
    return games[clampGame(index)];
}

std::shared_ptr<const UiTexture> HouseAdArt::banner(int game) {
    static std::array<std::shared_ptr<const UiTexture>, gameCount> cache;
    return cached(cache, game, [](int g) { return paint(1024, 80, g, 40, 110); });
}

std::shared_ptr<const UiTexture> HouseAdArt::poster(int game) {
    static std::array<std::shared_ptr<const UiTexture>, gameCount> cache;
    return cached(cache, game, [](int g) { return paint(512, 288, g, 70, 250); });
}

std::shared_ptr<const UiTexture> HouseAdArt::icon(int game) {
    static std::array<std::shared_ptr<const UiTexture>, gameCount> cache;
    return cached(cache, game, [](int g) { return paint(128, 128, g, 10, 80); });
}

}  // namespace engine
