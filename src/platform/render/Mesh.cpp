/*
 * Filters a mesh's triangles and measures its bounds once, at construction, and ties its GPU
 * copies to an id that the destructor queues for release.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/render/GpuReleaseQueue.h"

namespace engine {

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), id_(GpuReleaseQueue::newId()) {
    // Drops an incomplete last triangle (8 indices become 6), so i + 2 stays in range below.
    indices.resize(indices.size() / 3 * 3);
    for (size_t i = 0; i < indices.size(); i += 3) {
        uint32_t n = static_cast<uint32_t>(vertices_.size());
        if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n)
            indices_.insert(indices_.end(), indices.begin() + static_cast<long>(i),
                            indices.begin() + static_cast<long>(i) + 3);
    }
    if (!vertices_.empty()) {
        // Starting from a real vertex keeps the origin out of the box; an empty mesh keeps zero
        // bounds.
        min_ = max_ = vertices_.front().position;
        for (const Vertex& v : vertices_) {
            min_ = glm::min(min_, v.position);
            max_ = glm::max(max_, v.position);
        }
        glm::vec3 c = boundsCenter();
        // Reaches the farthest vertex, not the box's corners, so it can be under half the
        // diagonal.
        for (const Vertex& v : vertices_) radius_ = std::max(radius_, glm::length(v.position - c));
    }
}

void Mesh::setCoarser(std::shared_ptr<const Mesh> coarser, float belowPixels, glm::vec3 detailAxes) {
    coarser_ = std::move(coarser);
    coarserBelow_ = belowPixels;
    detailAxes_ = detailAxes;
}

Mesh::~Mesh() {
    GpuReleaseQueue::release(GpuReleaseQueue::Kind::Mesh, id_);
}

}  // namespace engine
