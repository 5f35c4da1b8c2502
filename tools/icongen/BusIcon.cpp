/*
 * Paints by asking, for points inside each pixel, which flat-coloured shape lies there. The paint
 * function walks the pixels and averages the answers of colourAt, which works in 0..1 coordinates,
 * so the shapes do not depend on the size. Edges become smooth only through that averaging, since
 * a single point is either fully opaque or fully clear.
 */
#include "BusIcon.h"

#include <algorithm>
#include <cmath>

namespace icongen {
namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba clear{0, 0, 0, 0};
constexpr Rgba outline{0.16f, 0.12f, 0.05f, 1};
constexpr Rgba body{0.96f, 0.71f, 0.05f, 1};
constexpr Rgba stripe{0.85f, 0.33f, 0.10f, 1};
constexpr Rgba glass{0.20f, 0.42f, 0.62f, 1};
constexpr Rgba tyre{0.13f, 0.13f, 0.15f, 1};
constexpr Rgba hub{0.75f, 0.76f, 0.78f, 1};
constexpr Rgba lamp{1.0f, 0.97f, 0.80f, 1};

// Inside a rectangle with rounded corners (x, y in 0..1 from the top-left).
bool inRoundedBox(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // The clamp finds the nearest point of the box shrunk by the radius. Away from the corners at
    // most one coordinate moves, so only corners are cut. The radius must not exceed half the
    // shorter side, or the clamp bounds cross.
    float cx = std::clamp(x, x0 + radius, x1 - radius);
    float cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool inCircle(float x, float y, float cx, float cy, float radius) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The colour at one point, the topmost shape winning.
Rgba colourAt(float x, float y) {
    // Wheels come before the clear test because they reach y = 0.85, below the body's bottom edge
    // at 0.76.
    for (float wheel : {0.27f, 0.73f}) {
        if (inCircle(x, y, wheel, 0.74f, 0.05f)) return hub;
        if (inCircle(x, y, wheel, 0.74f, 0.11f)) return tyre;
    }
    if (!inRoundedBox(x, y, 0.04f, 0.20f, 0.96f, 0.76f, 0.08f)) return clear;
    // Inside the outer box but outside this one leaves a border 0.03 wide.
    if (!inRoundedBox(x, y, 0.07f, 0.23f, 0.93f, 0.73f, 0.06f)) return outline;
    if (inRoundedBox(x, y, 0.82f, 0.28f, 0.90f, 0.52f, 0.02f)) return glass;  // windscreen
    if (inRoundedBox(x, y, 0.69f, 0.28f, 0.78f, 0.66f, 0.015f)) return glass;  // door
    for (float left : {0.10f, 0.30f, 0.50f})
        if (inRoundedBox(x, y, left, 0.28f, left + 0.16f, 0.47f, 0.02f)) return glass;
    if (inRoundedBox(x, y, 0.86f, 0.58f, 0.92f, 0.64f, 0.02f)) return lamp;
    if (y > 0.53f && y < 0.58f && x < 0.67f) return stripe;
    return body;
}

uint8_t byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

std::vector<uint8_t> BusIcon::paint(int size) {
    size = std::max(size, 1);
    constexpr int samples = 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Premultiplied sums, so edges against the clear background do not darken.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    Rgba c = colourAt((px + (sx + 0.5f) / samples) / size, (py + (sy + 0.5f) / samples) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            uint8_t* out = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            // Dividing by the summed alpha undoes the premultiplication. With 8 of 16 samples on
            // the body, r is 7.68 and a is 8, giving red 0.96 (245) and alpha 0.5 (128). A fully
            // clear pixel would divide zero by zero, hence the test.
            out[0] = a > 0 ? byte(r / a) : 0;
            out[1] = a > 0 ? byte(g / a) : 0;
            out[2] = a > 0 ? byte(b / a) : 0;
            out[3] = byte(a / (samples * samples));
        }
    return pixels;
}

}  // namespace icongen
