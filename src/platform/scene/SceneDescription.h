#pragma once
// A scene file read and checked, before any object exists: the tree of
// objects with their components and field values. Made off the main thread
// by SceneFileReader, turned into objects by SceneBuilder.
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct FieldInfo;
struct TypeInfo;

// How object paths in a value are read: a path that starts with `from`
// (a prefab's own root) is read as starting with `to` (where it was placed).
// Nested prefabs chain to the context of the file that placed them.
struct PathContext {
    std::string from;
    std::string to;
    std::shared_ptr<const PathContext> outer;
    std::string rewrite(const std::string& path) const;
};

struct FieldDescription {
    const FieldInfo* field = nullptr;
    nlohmann::json value;
    std::shared_ptr<const PathContext> paths;
    std::string file;
};

struct ComponentDescription {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldDescription> fields;
    std::string file;
};

struct ObjectDescription {
    std::string name = "Object";
    std::string tag = "Untagged";
    bool active = true;
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f};  // Euler degrees
    glm::vec3 scale{1.f};
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
    std::string file;
    std::string path;  // absolute path in the scene
};

struct SceneDescription {
    std::string name;
    std::string file;
    std::vector<ObjectDescription> roots;
    size_t objectCount = 0;
};

// Where a scene-file error is: file, object path and field.
struct SceneError {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;
    // "FILE: OBJECT: FIELD: MESSAGE", leaving out the parts that are empty.
    std::string text() const;
};

}  // namespace engine
