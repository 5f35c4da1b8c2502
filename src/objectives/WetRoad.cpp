/*
 * Darkens the matching renderers once per activation and, on each update, lays a fixed pool of
 * streaks at the nearest lit lamps. wet_ pairs each darkened object with its former colour so that
 * dry can undo soak. lamps_ caches the tagged objects that have a point light, while whether they
 * are lit is tested on every update. The pool is filled in onStart; later updates only show, hide,
 * move and tint its streaks.
 */
#include "objectives/WetRoad.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "objectives/GroundSprite.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

BUSLINE_COMPONENT(WetRoad)

void WetRoad::onStart() {
    for (int i = 0; i < reflections; ++i) {
        engine::Object* streak = makeGroundSprite(object(), "Reflection", "builtin:glow");
        streak->transform().setLocalScale({width, 1, length});
        streak->setActive(false);
        streaks_.push_back(streak);
    }
}

void WetRoad::onActivate() {
    // the road is soaked at the next update, once the whole scene is there
    soaked_ = false;
}

void WetRoad::onDeactivate() { dry(); }

void WetRoad::soak() {
    soaked_ = true;
    for (auto* renderer : engine::Engine::current().findAll<engine::MeshRenderer>()) {
        if (std::find(textures.begin(), textures.end(), renderer->texture) == textures.end()) continue;
        engine::Color c = renderer->material().color();
        // The colour is saved before it is darkened: with darken 0.62 a red of 0.5 becomes 0.31,
        // and dry restores 0.5.
        wet_.push_back({&renderer->object(), c});
        renderer->material().setColor({c.r * darken, c.g * darken, c.b * darken, c.a});
    }
}

void WetRoad::dry() {
    for (const Wet& w : wet_)
        if (w.object)
            if (auto* renderer = w.object->component<engine::MeshRenderer>()) renderer->material().setColor(w.dry);
    // Emptied so that the next soak starts a new record and a repeated dry changes nothing.
    wet_.clear();
}

void WetRoad::findLamps() {
    lamps_.clear();
    for (engine::Object* lamp : engine::Engine::current().findAllByTag(lampTag))
        for (auto* light : lamp->components<engine::Light>())
            if (light->type == engine::LightType::Point) {
                lamps_.push_back(lamp);
                // One entry per object, however many point lights it carries.
                break;
            }
    lampsAge_ = 0;
}

void WetRoad::onUpdate() {
    if (!soaked_) {
        soak();
        findLamps();
    }
    // lamps come and go with the level's content: look again now and then
    lampsAge_ += engine::Time::realFrameTime();
    // The age counts real frame time, so slow motion does not stretch the one-second interval.
    if (lampsAge_ > 1) findLamps();

    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the streaks stay as they were last placed.
    if (!camera) return;
    const glm::vec3 eye = camera->transform().position();
    struct Lit {
        float distance;
        glm::vec3 position;
        engine::Color color;
    };
    std::vector<Lit> lit;
    for (const auto& lamp : lamps_) {
        if (!lamp || !lamp->activeInHierarchy()) continue;
        for (auto* light : lamp->components<engine::Light>()) {
            if (light->type != engine::LightType::Point || !light->enabled()) continue;
            glm::vec3 p = lamp->transform().position();
            glm::vec3 d = p - eye;
            // The squared ground distance is enough for ordering and saves a root; height is left
            // out, so an offset of (3, 5, 4) counts as 25.
            lit.push_back({d.x * d.x + d.z * d.z, p, light->color});
            break;
        }
    }
    size_t shown = std::min(lit.size(), streaks_.size());
    // Only the front part needs order: with 40 lit lamps and 16 streaks, the 16 nearest are sorted
    // to the front and the rest stay unsorted.
    std::partial_sort(lit.begin(), lit.begin() + static_cast<std::ptrdiff_t>(shown), lit.end(),
                      [](const Lit& a, const Lit& b) { return a.distance < b.distance; });
    for (size_t i = 0; i < streaks_.size(); ++i) {
        engine::Object* streak = streaks_[i].get();
        if (!streak) continue;
        if (i >= shown) {
            streak->setActive(false);
            continue;
        }
        const Lit& l = lit[i];
        glm::vec2 toEye(eye.x - l.position.x, eye.z - l.position.z);
        float far = glm::length(toEye);
        // Straight above or below the lamp there is no direction to normalise, so +z stands in and
        // a division by zero is avoided.
        glm::vec2 dir = far > 0.01f ? toEye / far : glm::vec2(0, 1);
        // from under the lamp toward the camera, never past it
        float along = std::min(length, far) * 0.5f;
        streak->setActive(true);
        // This is the streak's centre: with length 12 and the camera 20 m away it lies 6 m out,
        // with the camera 4 m away only 2 m.
        streak->transform().setPosition({l.position.x + dir.x * along, roadHeight, l.position.z + dir.y * along});
        // The yaw is measured from +z, the streak's long axis, hence x before z: a camera toward
        // +x gives 90 degrees.
        streak->transform().setEulerAngles({0, glm::degrees(std::atan2(dir.x, dir.y)), 0});
        if (auto* renderer = streak->component<engine::MeshRenderer>())
            renderer->material().setColor({l.color.r, l.color.g, l.color.b, opacity});
    }
}
