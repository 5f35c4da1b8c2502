// The UI pass of a full driving HUD at 1280 × 720: 20 widgets (images,
// buttons, a slider, fills, the steering wheel and the walking joystick) and
// 10 texts. Measures building the draw list with nothing changing, with the
// per-frame changes a level makes (speed and timer texts, needle and wheel
// turned, gauge drained), and the pointer routing of a held joystick touch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace {

using engine::Object;

// A complete HUD with its own engine, built afresh by each benchmark so that no changes carry
// over. The raw pointers own nothing and are valid only while the engine lives; those kept here
// are mainly the parts that BM_UiPassChangingHud alters each frame.
struct Hud {
    engine::Engine engine;
    engine::UiSystem* ui = nullptr;
    engine::SpriteRef sprite;
    engine::Text* speed = nullptr;
    engine::Text* timer = nullptr;
    Object* needle = nullptr;
    Object* wheel = nullptr;
    engine::Image* gauge = nullptr;
    Object* canvas = nullptr;

    // Every widget goes through here, so each one has a UiRect, which the joystick and slider
    // wiring below relies on. The position is an offset from the anchor: widgets anchored at 1 use
    // negative offsets to come inward from the right or top edge.
    Object* rect(Object* parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                 glm::vec2 position) {
        Object* o = Object::create(name, parent);
        auto* r = o->addComponent<engine::UiRect>();
        r->setAnchor(anchor);
        r->size = size;
        o->transform().setLocalPosition(glm::vec3(position, 0.f));
        return o;
    }
    // Textured images all share the one sprite, so they bring a single texture to the draw list.
    // The sprite has to be set before the first call.
    engine::Image* image(Object* parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                         glm::vec2 position, bool textured = true) {
        auto* img = rect(parent, name, anchor, size, position)->addComponent<engine::Image>();
        if (textured) img->setSprite(sprite);
        return img;
    }
    // The box is a fixed 260 by 50 with centred text, so a new string of another length leaves the
    // rect as it is.
    engine::Text* text(Object* parent, const char* name, const char* value, glm::vec2 anchor,
                       glm::vec2 position, int size) {
        auto* t = rect(parent, name, anchor, {260, 50}, position)->addComponent<engine::Text>();
        t->text = value;
        t->fontSize = size;
        t->alignment = engine::TextAnchor::MiddleCenter;
        return t;
    }

    Hud() {
        engine::Log::setStderr(false);
        engine::Screen::setSize(1280, 720);
        // The engine takes ownership of the system; ui only keeps the address of the reference it
        // returns.
        ui = &engine.addSystem(std::make_unique<engine::UiSystem>());
        sprite = engine::Sprite::wholeTexture(std::make_shared<engine::UiTexture>(256, 256));
        canvas = Object::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        Object* c = canvas;

        // 20 widgets.
        image(c, "SpeedDial", {1, 0}, {220, 220}, {-130, 130});                  // 1
        // The object is kept, not the image, because the benchmark turns its transform.
        needle = &image(c, "Needle", {1, 0}, {12, 100}, {-130, 150})->object();  // 2
        gauge = image(c, "NitroGauge", {1, 0}, {120, 120}, {-330, 90});          // 3
        gauge->fill = engine::ImageFill::Radial360;
        gauge->setFillAmount(0.8f);
        wheel = &image(c, "Wheel", {0, 0}, {240, 240}, {150, 150})->object();  // 4
        // The first element is spelled out as a std::pair to fix the list's type; the braces after
        // it convert to that type. The f suffix matters: a double x would be a narrowing error in
        // the braces that build the position.
        for (auto [name, x] : {std::pair{"Gas", -80.f}, {"Brake", -220.f}}) {  // 5, 6
            auto* pedal = image(c, name, {1, 0}, {110, 160}, {x, 330});
            pedal->object().addComponent<engine::Button>();
        }
        for (auto [name, y] :
             {std::pair{"Pause", -50.f}, {"Camera", -130.f}, {"Horn", -210.f}}) {  // 7..9
            image(c, name, {1, 1}, {70, 70}, {-50, y})->object().addComponent<engine::Button>();
        }
        Object* stick = &image(c, "Joystick", {0, 0}, {200, 200}, {400, 140})->object();  // 10
        auto* knob = image(stick, "Knob", {0.5f, 0.5f}, {80, 80}, {0, 0});                // 11
        auto* joystick = stick->addComponent<engine::Joystick>();
        // The knob is a child of the stick, centred on it, and the joystick gets the knob's rect
        // as its handle.
        joystick->handle = knob->object().component<engine::UiRect>();
        Object* track = &image(c, "Volume", {0.5f, 1}, {300, 24}, {0, -40}, false)->object();  // 12
        auto* fill = image(track, "Fill", {0, 0}, {0, 0}, {0, 0}, false);                      // 13
        auto* handle = image(track, "Handle", {0, 0}, {24, 0}, {0, 0});                        // 14
        auto* slider = track->addComponent<engine::Slider>();
        slider->fillRect = fill->object().component<engine::UiRect>();
        slider->handleRect = handle->object().component<engine::UiRect>();
        // Set after both rects are connected, so the slider already has its fill and handle when
        // the value arrives.
        slider->setValue(0.6f);
        auto* progress = image(c, "LevelProgress", {0.5f, 1}, {500, 16}, {0, -80}, false);  // 15
        progress->fill = engine::ImageFill::Horizontal;
        progress->setFillAmount(0.35f);
        image(c, "TimerPanel", {0, 1}, {260, 60}, {150, -50}, false);  // 16
        image(c, "CoinIcon", {0, 1}, {48, 48}, {60, -130});            // 17
        image(c, "Minimap", {0, 1}, {200, 200}, {120, -280});          // 18
        image(c, "NitroButton", {1, 0}, {90, 90}, {-330, 230})
            ->object()
            .addComponent<engine::Button>();               // 19
        image(c, "Flame", {1, 0}, {60, 90}, {-330, 330});  // 20

        // 10 texts.
        speed = text(c, "Speed", "38", {1, 0}, {-130, 90}, 40);
        // Same anchor and offset as TimerPanel, so the text lies over the panel.
        timer = text(c, "Timer", "01:23", {0, 1}, {150, -50}, 32);
        text(c, "Coins", "12000", {0, 1}, {200, -130}, 28);
        text(c, "Level", "Level 5", {0.5f, 1}, {0, -110}, 26);
        text(c, "Objective", "Stop at the bus stop", {0.5f, 1}, {0, -150}, 22);
        text(c, "Gear", "D", {1, 0}, {-130, 40}, 24);
        text(c, "Unit", "km/h", {1, 0}, {-80, 40}, 18);
        text(c, "PauseLabel", "II", {1, 1}, {-50, -50}, 24);
        text(c, "Passengers", "Passengers 3/8", {0, 1}, {150, -400}, 20);
        text(c, "Hint", "Hold the pedal to drive", {0.5f, 0}, {0, 40}, 20);
        ui->buildDrawList();  // glyphs rasterised once, outside the timing
    }
};

// The baseline: nothing changes between builds, so the gap to BM_UiPassChangingHud is what the
// per-frame changes cost. DoNotOptimize keeps the result in use, and the counters read the list
// left by the last build.
void BM_UiPassStaticHud(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) benchmark::DoNotOptimize(hud.ui->buildDrawList().triangleCount());
    state.counters["triangles"] = static_cast<double>(hud.ui->drawList().triangleCount());
    state.counters["batches"] = static_cast<double>(hud.ui->drawList().batches().size());
}
BENCHMARK(BM_UiPassStaticHud)->Unit(benchmark::kMicrosecond);

// Changes two texts, two rotations and one fill before each build. The setters run inside the
// timed loop, so their cost and that of making the strings count too.
void BM_UiPassChangingHud(benchmark::State& state) {
    Hud hud;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        hud.speed->text = std::to_string(frame % 120);
        // Adding 10 to a remainder below 50 keeps the seconds between 10 and 59, always two
        // digits. Frame 125 gives minute 125 / 60 % 10 = 2 and second 10 + 25 = 35, so "02:35".
        hud.timer->text =
            "0" + std::to_string(frame / 60 % 10) + ":" + std::to_string(10 + frame % 50);
        hud.needle->transform().setLocalEulerAngles({0, 0, -static_cast<float>(frame % 160)});
        hud.wheel->transform().setLocalEulerAngles({0, 0, static_cast<float>(frame % 90)});
        // Climbs by 0.01 a frame from 0 to 0.99, then falls back to 0. The cast comes before the
        // division, which would otherwise be an integer one and give 0 each time.
        hud.gauge->setFillAmount(static_cast<float>(frame % 100) / 100);
        benchmark::DoNotOptimize(hud.ui->buildDrawList().triangleCount());
    }
}
BENCHMARK(BM_UiPassChangingHud)->Unit(benchmark::kMicrosecond);

// Times frameStart() alone; no draw list is built in the loop.
void BM_UiPointerRoutingHeldJoystick(benchmark::State& state) {
    Hud hud;
    auto& pointers = hud.ui->scriptedPointers();
    // This is the joystick's centre: anchor {0, 0} with offset {400, 140}. Moving the joystick in
    // Hud means moving this point as well. The touch is never released, so it stays held
    // throughout.
    pointers.press(1, {400, 140});
    // Handles the press before timing starts, so the loop sees only moves.
    hud.ui->frameStart();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // x runs from 400 to 459, inside the 200-wide stick, which spans 300 to 500.
        pointers.moveTo(1, {400 + static_cast<float>(frame % 60), 140});
        hud.ui->frameStart();
    }
}
BENCHMARK(BM_UiPointerRoutingHeldJoystick)->Unit(benchmark::kMicrosecond);

}  // namespace
