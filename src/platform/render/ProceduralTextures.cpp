/*
 * Paints the built-in textures in code, so they need no image files. make picks a painter by name;
 * each painter hands paint a function from texel position to colour, and paint turns the results
 * into bytes for a Texture. The noise depends only on coordinates and a seed, so a picture comes
 * out the same each time. Pictures that must not bleed across their borders switch to clamped
 * wrapping after painting.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace engine {
namespace {

struct Rgba {
    float r, g, b, a = 1;
};

// Cheap repeatable noise in 0..1 from integer coordinates.
float hashNoise(int x, int y, int seed) {
    // Unsigned arithmetic lets the products wrap around, where signed overflow would be undefined.
    // A different seed for each layer keeps their patterns unrelated.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only the low 16 bits are kept, so both 0 and 1 can come out.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// f gets the texel's integer position for noise and its centre as u, v for shapes. Centres lie
// strictly between 0 and 1, so a cast such as int(u * 4) stays within 0 to 3.
std::shared_ptr<Texture> paint(int size,
                               const std::function<Rgba(int x, int y, float u, float v)>& f) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    auto byte = [](float c) {
        // The clamp stops a colour above 1 from wrapping to a dark byte; adding 0.5 rounds to
        // nearest, so 0.5 becomes 128.
        return static_cast<uint8_t>(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // u to the right, v up (row 0 is the top of the picture).
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            Rgba c = f(x, y, u, v);
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        }
    return Texture::fromPixels(size, size, px.data(), px.size());
}

// An S-curve from 0 at edge0 to 1 at edge1, flat at both ends. The edges must differ, as their
// difference is the divisor.
float smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

std::shared_ptr<Texture> road() {
    return paint(256, [](int x, int y, float u, float v) {
        // Dividing x and y by 4 gives each 4 x 4 block one value, which lays coarse patches under
        // the fine grain.
        float grain = 0.06f * hashNoise(x, y, 1) + 0.03f * hashNoise(x / 4, y / 4, 2);
        Rgba c{0.24f + grain, 0.25f + grain, 0.27f + grain};
        auto line = [&](float centre, float halfWidth) { return std::abs(u - centre) < halfWidth; };
        bool edge = line(0.06f, 0.012f) || line(0.94f, 0.012f);
        // Only the lower half of the picture is painted, so repeating it along v gives dashes and
        // gaps of equal length.
        bool dash = line(0.5f, 0.01f) && std::fmod(v, 1.f) < 0.5f;
        if (edge || dash) c = {0.92f, 0.92f, 0.88f};
        return c;
    });
}

std::shared_ptr<Texture> sidewalk() {
    return paint(128, [](int x, int y, float u, float v) {
        // The casts number the 2 x 2 slabs, so a whole slab shares one tone.
        float slab = 0.04f * hashNoise(static_cast<int>(u * 2), static_cast<int>(v * 2), 3);
        float grain = 0.05f * hashNoise(x, y, 4);
        bool joint = std::fmod(u * 2, 1.f) < 0.025f || std::fmod(v * 2, 1.f) < 0.025f;
        float g = joint ? 0.5f : 0.72f + slab + grain;
        return Rgba{g, g * 0.98f, g * 0.95f};
    });
}

// Declared ahead because windows needs it before its definition.
float brickTone(int x, int y, float u, float v, float rows);

std::shared_ptr<Texture> windows(bool brickWall) {
    // 4 x 4 windows; alpha 1 marks wall (tinted), 0 glass and frames (kept as drawn).
    return paint(256, [brickWall](int x, int y, float u, float v) {
        // The fraction is the place within a window's cell and the whole part is which window: u =
        // 0.375 gives 1.5, the middle of column 1.
        float cu = std::fmod(u * 4, 1.f), cv = std::fmod(v * 4, 1.f);
        int col = static_cast<int>(u * 4), row = static_cast<int>(v * 4);
        float grain = 0.04f * hashNoise(x, y, 5);
        bool frame = cu > 0.18f && cu < 0.82f && cv > 0.22f && cv < 0.86f;
        bool glass = cu > 0.21f && cu < 0.79f && cv > 0.25f && cv < 0.83f;
        bool sill = cu > 0.15f && cu < 0.85f && cv > 0.18f && cv < 0.22f;
        // Glass lies inside the frame's rectangle, so it has to be tested first; what remains of
        // that rectangle is the visible frame.
        if (glass) {
            // Hashed by window rather than by texel, so a pane is lit as a whole, roughly one in
            // five.
            bool lit = hashNoise(col, row, 6) > 0.8f;
            float sky = 0.25f + 0.35f * smooth(0.25f, 0.83f, cv);
            bool mullion = std::abs(cu - 0.5f) < 0.012f;
            if (mullion) return Rgba{0.85f, 0.85f, 0.82f, 0};
            if (lit) return Rgba{0.95f, 0.85f, 0.55f, 0};
            return Rgba{0.18f + sky * 0.5f, 0.25f + sky * 0.6f, 0.32f + sky * 0.7f, 0};
        }
        if (frame || sill) return Rgba{0.88f, 0.88f, 0.85f, 0};
        float g = brickWall ? brickTone(x, y, u, v, 32) : 0.93f + grain;
        // A darker band at each floor line.
        if (cv < 0.04f) g *= 0.82f;
        return Rgba{g, g, g, 1};
    });
}

// Brightness of a brick wall with `rows` courses over the picture's height: bricks and mortar.
float brickTone(int x, int y, float u, float v, float rows) {
    int row = static_cast<int>(v * rows);
    // There are half as many bricks across as courses, making them twice as wide as tall on a
    // square picture. Odd courses move by half a brick: with 8 rows, v = 0.4 falls in row 3, which
    // is shifted.
    float shifted = u * rows / 2 + (row % 2 ? 0.5f : 0.f);
    bool mortar = std::fmod(v * rows, 1.f) < 0.14f || std::fmod(shifted, 1.f) < 0.07f;
    if (mortar) return 0.95f;
    // The first noise gives each brick its own tone, the second roughens single texels. The sum
    // stays below the mortar's 0.95.
    return 0.72f + 0.16f * hashNoise(static_cast<int>(shifted), row, 7) +
           0.05f * hashNoise(x, y, 8);
}

std::shared_ptr<Texture> brick() {
    return paint(128, [](int x, int y, float u, float v) {
        float tone = brickTone(x, y, u, v, 8);
        return Rgba{tone, tone * 0.97f, tone * 0.94f};
    });
}

std::shared_ptr<Texture> grass() {
    return paint(128, [](int x, int y, float, float) {
        float n = 0.6f * hashNoise(x, y, 9) + 0.4f * hashNoise(x / 8, y / 8, 10);
        return Rgba{0.25f + 0.1f * n, 0.45f + 0.15f * n, 0.18f + 0.05f * n};
    });
}

std::shared_ptr<Texture> checker() {
    return paint(64, [](int x, int y, float, float) {
        // Squares of 8 texels make 8 across, an even number, so the pattern continues unbroken
        // when repeated.
        float g = ((x / 8 + y / 8) % 2) ? 1.f : 0.6f;
        return Rgba{g, g, g};
    });
}

std::shared_ptr<Texture> glow() {
    auto t = paint(64, [](int, int, float u, float v) {
        float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
        float core = 1 - smooth(0.f, 0.25f, d);
        // d passes 1 toward the corners, and a negative base with a fractional power would give
        // NaN, hence the max.
        float halo = std::pow(std::max(0.f, 1 - d), 2.5f);
        float a = std::clamp(core * 0.6f + halo, 0.f, 1.f);
        return Rgba{1, 1, 1, a};
    });
    t->setWrap(TextureWrap::Clamp);
    return t;
}

std::shared_ptr<Texture> beam() {
    // A headlight's pool of light on the road: narrow at v = 0 (the lamp), widening and fading
    // toward v = 1.
    auto t = paint(64, [](int, int, float u, float v) {
        // Grows from 0.12 at the lamp to 0.48 at the far end, just short of the picture's sides,
        // so the light fades out before reaching them.
        float halfWidth = 0.12f + 0.36f * v;
        float side = 1 - smooth(0.6f, 1.f, std::abs(u - 0.5f) / halfWidth);
        // The first factor fades the beam in over the nearest 30 percent; the second brings it to
        // nothing at v = 1.
        float along = smooth(0.f, 0.3f, v) * std::pow(1 - v, 1.2f) * 1.6f;
        return Rgba{1, 1, 1, std::clamp(side * along, 0.f, 1.f)};
    });
    t->setWrap(TextureWrap::Clamp);
    return t;
}

std::shared_ptr<Texture> blob() {
    // A rounded rectangle rather than an ellipse, so a long vehicle's corners are shaded too.
    auto t = paint(64, [](int, int, float u, float v) {
        float x = std::abs(u - 0.5f) * 2, y = std::abs(v - 0.5f) * 2;
        // The fourth power squares off the circle: at x = y = 0.8 d is about 0.95, still faintly
        // shaded, where a circle would give 1.13.
        float d = std::pow(std::pow(x, 4.f) + std::pow(y, 4.f), 0.25f);
        return Rgba{0, 0, 0, 1 - smooth(0.6f, 1.f, d)};
    });
    t->setWrap(TextureWrap::Clamp);
    return t;
}

std::shared_ptr<Texture> bush() {
    // A leafy dome on transparent, for upright billboards; lighter toward the top.
    auto t = paint(64, [](int x, int y, float u, float v) {
        float dx = (u - 0.5f) * 2, dy = v * 1.15f;
        float edge = 0.08f * (hashNoise(x / 3, y / 3, 11) - 0.5f);
        // Half an ellipse standing on the bottom edge, its top near v = 0.87. The noise in `edge`
        // roughens the outline in blocks of 3 texels.
        bool inside = dx * dx + dy * dy < 1 + edge && v > 0.02f;
        float leaf = 0.75f + 0.25f * hashNoise(x / 2, y / 2, 12);
        float shade = 0.7f + 0.3f * v;
        return Rgba{0.22f * leaf * shade, 0.48f * leaf * shade, 0.2f * leaf * shade,
                    inside ? 1.f : 0.f};
    });
    t->setWrap(TextureWrap::Clamp);
    return t;
}

std::shared_ptr<Texture> arrow() {
    auto t = paint(64, [](int, int, float u, float v) {
        float dv = std::abs(v - 0.5f);
        bool shaft = u > 0.1f && u < 0.55f && dv < 0.12f;
        // The head is 0.35 to each side where it meets the shaft and narrows to a point at u =
        // 0.9, so the arrow points along +u.
        bool head = u >= 0.55f && u < 0.9f && dv < (0.9f - u) * 1.0f;
        return Rgba{1, 1, 1, shaft || head ? 1.f : 0.f};
    });
    t->setWrap(TextureWrap::Repeat);
    return t;
}

}  // namespace

const std::vector<std::string>& ProceduralTextures::names() {
    // Keep this list in step with the comparisons in make; a name found only here would get null
    // from it.
    static const std::vector<std::string> list = {"white",   "checker",      "road",  "sidewalk",
                                                  "windows", "brickwindows", "brick", "grass",
                                                  "glow",    "blob",         "arrow", "bush",
                                                  "beam"};
    return list;
}

// Paints a new texture on each call and keeps none, so sharing is up to the caller. An unknown
// name gives null.
std::shared_ptr<Texture> ProceduralTextures::make(const std::string& name) {
    if (name == "white") return std::make_shared<Texture>(1, 1);
    if (name == "checker") return checker();
    if (name == "road") return road();
    if (name == "sidewalk") return sidewalk();
    if (name == "windows") return windows(false);
    if (name == "brickwindows") return windows(true);
    if (name == "brick") return brick();
    if (name == "grass") return grass();
    if (name == "glow") return glow();
    if (name == "blob") return blob();
    if (name == "arrow") return arrow();
    if (name == "bush") return bush();
    if (name == "beam") return beam();
    return nullptr;
}

}  // namespace engine
