#include "objectives/RainCurtain.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

BUSLINE_COMPONENT(RainCurtain)

void RainCurtain::onStart() {
    for (int i = 0; i < drops; ++i) {
        engine::Object* drop = engine::Object::create("Drop", &object());
        auto* renderer = drop->addComponent<engine::MeshRenderer>();
        renderer->shader = engine::Shader::Unlit;
        renderer->color = color;
        drop->transform().setLocalScale({0.025f, dropLength, 0.025f});
        drops_.push_back(drop);
        // x and z from the camera at first, then kept in the world; y above the box's floor
        places_.push_back({engine::Random::range(-radius, radius), engine::Random::range(0.f, height),
                           engine::Random::range(-radius, radius)});
    }
}

void RainCurtain::onUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    glm::vec3 eye = camera->transform().position();
    float fall = fallSpeed * engine::Time::frameTime();
    for (size_t i = 0; i < drops_.size(); ++i) {
        glm::vec3& p = places_[i];
        if (!anchored_) p.x += eye.x, p.z += eye.z;
        p.y -= fall;
        if (p.y < 0) p.y += height;
        // drops left behind by the moving camera come round on the other side
        p.x = eye.x + std::remainder(p.x - eye.x, 2 * radius);
        p.z = eye.z + std::remainder(p.z - eye.z, 2 * radius);
        if (drops_[i]) drops_[i]->transform().setPosition({p.x, eye.y - height * 0.5f + p.y, p.z});
    }
    anchored_ = true;
}
