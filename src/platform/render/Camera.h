#pragma once
// A camera draws the scene from its object's pose: it looks along the
// object's +z with +y up and the object's +x on the right of the picture.
// The main camera is the active camera marked main (field "main"); it draws
// first, and the other active cameras draw over it in their depth order
// (docs/rendering.md). A camera clears its part of the screen to the sky,
// to its background colour, only the depth, or not at all.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

enum class CameraClear { Sky, Color, Depth, Nothing };

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
};

class Camera : public Component {
  public:
    bool isMain = false;
    float fieldOfView = 60;  // vertical, degrees (1..179)
    float nearClip = 0.3f;   // metres
    float farClip = 1000;
    float depth = 0;  // order among the cameras drawn after the main one
    CameraClear clear = CameraClear::Sky;
    Color background{0.19f, 0.3f, 0.47f, 1};
    glm::vec4 viewport{0, 0, 1, 1};  // x, y, width, height as parts of the screen

    static void describe(TypeBuilder<Camera>& t) {
        t.field("main", &Camera::isMain);
        t.field("fieldOfView", &Camera::fieldOfView);
        t.field("nearClip", &Camera::nearClip);
        t.field("farClip", &Camera::farClip);
        t.field("depth", &Camera::depth);
        t.field("clear", &Camera::clear,
                {{"Sky", CameraClear::Sky},
                 {"Color", CameraClear::Color},
                 {"Depth", CameraClear::Depth},
                 {"Nothing", CameraClear::Nothing}});
        t.field("background", &Camera::background);
        t.field("viewport", &Camera::viewport);
    }
    ~Camera() override;
    void onActivate() override;
    void onDeactivate() override;

    // The main camera: the active, enabled camera marked main (the first
    // activated when several are); null when there is none.
    static Camera* main();
    // The active cameras in drawing order: the main camera first, then the
    // others by depth (ties in activation order).
    static std::vector<Camera*> drawOrder();

    float fieldOfViewDegrees() const;
    void setFieldOfView(float degrees) { fieldOfView = degrees; }
    // World to eye space (GL's: looking along -z).
    glm::mat4 viewMatrix() const;
    // Eye space to clip space for a picture of the given width / height.
    glm::mat4 projectionMatrix(float aspect) const;
    // The camera's part of the screen in pixels: x, y from the bottom-left, width, height.
    glm::vec4 pixelRect() const;
    // A world point as a screen point in pixels from the bottom-left, z its distance
    // in front of the camera in metres (negative behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // The ray from the camera through a screen point in pixels.
    Ray screenPointToRay(const glm::vec2& screen) const;

    const RenderSlot& slot() const { return slot_; }

  private:
    RenderSlot slot_;
};

}  // namespace engine
