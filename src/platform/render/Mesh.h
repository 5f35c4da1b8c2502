#pragma once
// A triangle mesh on the CPU side: vertices (position, normal, texture
// coordinate) and triangle indices, counter-clockwise seen from the front,
// with its bounds. Immutable once shared; the renderer uploads it on first use.
// MeshLibrary gives the built-in shapes and meshes read from files.
//
// A mesh may name a coarser version of itself for when it looks small: the
// renderer draws that one instead while the object's curved extent (its size
// along the mesh's detail axes) covers fewer than `belowPixels` pixels on
// screen, so a far tree crown or a lamp post is not drawn with a near one's
// hundreds of vertices.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec2 uv{0.f};
};

class Mesh {
  public:
    // A mesh of these vertices and triangles; indices past the vertex list are dropped
    // with their triangle.
    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    // Axis-aligned bounds in the mesh's own space, and the sphere around them.
    glm::vec3 boundsMin() const { return min_; }
    glm::vec3 boundsMax() const { return max_; }
    glm::vec3 boundsCenter() const { return (min_ + max_) * 0.5f; }
    float boundsRadius() const { return radius_; }
    // Process-unique id, for the renderer's GPU copies.
    uint64_t id() const { return id_; }

    // The coarser version (null: none) and below how many pixels of curved extent it is drawn.
    const Mesh* coarser() const { return coarser_.get(); }
    float coarserBelowPixels() const { return coarserBelow_; }
    // 1 for the axes along which the mesh curves (a cylinder's x and z).
    glm::vec3 detailAxes() const { return detailAxes_; }
    // Set while the mesh is made, before anyone draws it.
    void setCoarser(std::shared_ptr<const Mesh> coarser, float belowPixels, glm::vec3 detailAxes);

  private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    glm::vec3 min_{0.f}, max_{0.f};
    float radius_ = 0;
    uint64_t id_;
    std::shared_ptr<const Mesh> coarser_;
    float coarserBelow_ = 0;
    glm::vec3 detailAxes_{1.f};
};

}  // namespace engine
