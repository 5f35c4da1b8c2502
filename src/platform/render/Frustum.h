#pragma once
// The six planes of a camera's view volume, from its view-projection
// matrix, for throwing away what the camera cannot see.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);
    // Whether a sphere (centre, radius in metres) is at least partly inside.
    bool intersectsSphere(const glm::vec3& center, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace engine
