/*
 * Registers active cameras with the render world and provides the matrices and pixel mappings for
 * drawing and picking. worldToScreenPoint and screenPointToRay both use pixelRect, viewMatrix and
 * projectionMatrix with that rectangle's aspect, so a change to one of these shifts both
 * directions together.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/Screen.h"

namespace engine {

BUSLINE_COMPONENT(Camera)

Camera::~Camera() {
    RenderWorld::current().cameras.remove(slot_);
}

void Camera::onActivate() {
    RenderWorld& w = RenderWorld::current();
    w.cameras.add(this, slot_, w.nextActivation());
}

void Camera::onDeactivate() {
    RenderWorld::current().cameras.remove(slot_);
}

Camera* Camera::main() {
    for (Camera* c : RenderWorld::current().cameras.items())
        if (c->isMain) return c;
    return nullptr;
}

std::vector<Camera*> Camera::drawOrder() {
    // The main camera comes first whatever its depth and stays out of the sort: main at depth 5
    // with others at 2 and 1 gives 5, 1, 2.
    std::vector<Camera*> order;
    Camera* first = main();
    if (first) order.push_back(first);
    for (Camera* c : RenderWorld::current().cameras.items())
        if (c != first) order.push_back(c);
    // Cameras are listed in activation order; a stable sort keeps it for equal depths.
    std::stable_sort(order.begin() + (first ? 1 : 0), order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return order;
}

float Camera::fieldOfViewDegrees() const {
    return std::clamp(fieldOfView, 1.f, 179.f);
}

glm::mat4 Camera::viewMatrix() const {
    // The object's +z is the view direction and its +x the picture's right;
    // GL's eye space looks along -z, hence the flipped z.
    const Transform& t = transform();
    // The conjugate of a unit quaternion is its inverse. The product below works from right to
    // left, moving the camera to the origin before turning the world.
    glm::mat4 rotation = glm::mat4_cast(glm::conjugate(t.rotation()));
    glm::mat4 world = glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * rotation *
                      glm::translate(glm::mat4(1.f), -t.position());
    return world;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    float nearPlane = std::max(0.001f, nearClip);
    // Equal planes would make the projection divide by zero; with near 0.001 and far 0 the far
    // plane becomes 0.001001.
    float farPlane = std::max(nearPlane * 1.001f, farClip);
    return glm::perspective(glm::radians(fieldOfViewDegrees()), std::max(aspect, 0.0001f),
                            nearPlane, farPlane);
}

glm::vec4 Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    glm::vec4 v = glm::clamp(viewport, glm::vec4(0.f), glm::vec4(1.f));
    // On a 1280 x 720 screen a viewport of (0.5, 0, 0.5, 1) gives (640, 0, 640, 720). The minimum
    // of one pixel keeps later divisions by width and height valid.
    return {v.x * w, v.y * h, std::max(1.f, v.z * w), std::max(1.f, v.w * h)};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 rect = pixelRect();
    glm::vec4 eye = viewMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix(rect.z / rect.w) * eye;
    float distance = -eye.z;
    // clip.w equals the distance along the view direction, so a point level with the camera cannot
    // be divided by it and lands in the middle of the rectangle.
    if (std::abs(clip.w) < 1e-6f) return {rect.x + rect.z / 2, rect.y + rect.w / 2, distance};
    glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    return {rect.x + (ndc.x + 1) * 0.5f * rect.z, rect.y + (ndc.y + 1) * 0.5f * rect.w, distance};
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    glm::vec4 rect = pixelRect();
    glm::vec2 ndc((screen.x - rect.x) / rect.z * 2 - 1, (screen.y - rect.y) / rect.w * 2 - 1);
    glm::mat4 inverse = glm::inverse(projectionMatrix(rect.z / rect.w) * viewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    // The ray starts at the camera itself, not on the near plane; the two unprojected points only
    // give its direction.
    return {transform().position(), glm::normalize(b - a)};
}

}  // namespace engine
