#pragma once
// Where meshes come from: the built-in shapes, made once and shared, and
// simple triangle meshes read from Wavefront OBJ files (positions, texture
// coordinates, normals; polygons are fanned into triangles), cached by path.
// Built-in shapes, all 1 m across and centred on the origin:
//   Box      a cube from -0.5 to 0.5 on each axis
//   Cylinder radius 0.5, y from -0.5 to 0.5, capped
//   Plane    1 x 1 in x and z at y = 0, facing +y
//   Quad     1 x 1 in x and y at z = 0, facing -z (toward a camera looking along +z)
//   Sphere   diameter 1
//   Ramp     a wedge on the box's footprint: the floor at y = -0.5, the slope
//            rising from the -z edge to the top of the +z face
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

enum class BuiltinMesh { Box, Cylinder, Plane, Quad, Sphere, Ramp };

class MeshLibrary {
  public:
    // The shared built-in shape.
    static std::shared_ptr<const Mesh> builtin(BuiltinMesh shape);
    // Names as scene files write them ("Box", ...), in enum order.
    static const std::vector<std::pair<std::string, BuiltinMesh>>& names();
    // An OBJ mesh read from `path` (cached); null with `error` set when it cannot be read.
    static std::shared_ptr<const Mesh> load(const std::string& path, std::string& error);
    // Parses OBJ text; null with `error` (naming the line) on a malformed file.
    static std::shared_ptr<const Mesh> parseObj(const std::string& text, const std::string& name,
                                                std::string& error);
};

}  // namespace engine
