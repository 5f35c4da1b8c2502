/*
 * Keeps a fixed set of glow sprites cycling. Each one ages with frame time, grows and fades with
 * its age, and moves to a new random spot around the main camera when its life is over. The two
 * lists run in parallel, so an index means the same splash in both.
 */
#include "objectives/RainSplashes.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "objectives/GroundSprite.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

BUSLINE_COMPONENT(RainSplashes)

void RainSplashes::onStart() {
    for (int i = 0; i < splashes; ++i) {
        engine::Object* splash = makeGroundSprite(object(), "Splash", "builtin:glow");
        splash->component<engine::MeshRenderer>()->color = color;
        splashes_.push_back(splash);
        // spread over a whole life, so they do not all splash at once
        ages_.push_back(engine::Random::range(0.f, life));
        // Has to follow the push into splashes_, because place looks the splash up by index.
        place(splashes_.size() - 1);
    }
}

void RainSplashes::place(size_t i) {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the splash stays where it is.
    if (!camera || !splashes_[i]) return;
    glm::vec3 eye = camera->transform().position();
    // an even spread of the distance puts more of them near the camera than an even spread of area
    float r = radius * engine::Random::range(0.f, 1.f);
    float a = engine::Random::range(0.f, 6.2831853f);
    splashes_[i]->transform().setPosition({eye.x + r * std::cos(a), groundHeight, eye.z + r * std::sin(a)});
}

void RainSplashes::onUpdate() {
    float dt = engine::Time::frameTime();
    for (size_t i = 0; i < splashes_.size(); ++i) {
        if (!splashes_[i]) continue;
        ages_[i] += dt;
        if (ages_[i] >= life) {
            // Carries the overshoot into the next life: with a life of 0.35, an age of 0.40
            // becomes 0.05.
            ages_[i] = std::fmod(ages_[i], life);
            place(i);
        }
        // A life of zero gives 1 instead of a division by zero, which leaves the splash fully
        // transparent.
        float t = life > 0 ? ages_[i] / life : 1;
        // Starts at a quarter of the full size: with size 0.7 it grows from 0.175 to 0.7.
        float s = size * (0.25f + 0.75f * t);
        splashes_[i]->transform().setLocalScale({s, 1, s});
        if (auto* renderer = splashes_[i]->component<engine::MeshRenderer>())
            renderer->material().setColor({color.r, color.g, color.b, color.a * (1 - t)});
    }
}
