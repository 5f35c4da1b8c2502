/*
 * Reads a scene file into object descriptions and prints them depth first, each object before its
 * children. Paths inside field values are rewritten through the context stored with the field, and
 * the fields of a component are sorted, so neither shows where or in what order the file set them.
 * A reader error is returned as text in place of the tree.
 */
#include "support/SceneTreeDump.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/core/Registry.h"
#include "platform/scene/SceneFileReader.h"

namespace testsupport {
namespace {

// Six significant digits hide float noise: 0.1f prints as 0.1.
std::string vec(const glm::vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.6g %.6g %.6g)", v.x, v.y, v.z);
    return buf;
}

// Strings that are object paths, read from where the value's file was placed.
nlohmann::json resolvePaths(const nlohmann::json& value, const engine::PathContext* paths) {
    if (!paths) return value;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // A string counts as a path if it starts with a slash and has more after it; a lone "/"
        // stays as it is.
        return s.size() > 1 && s[0] == '/' ? nlohmann::json(paths->rewrite(s)) : value;
    }
    if (value.is_array() || value.is_object()) {
        // Works on a copy, so the scene description keeps its own values.
        nlohmann::json out = value;
        for (auto it = out.begin(); it != out.end(); ++it) *it = resolvePaths(*it, paths);
        return out;
    }
    return value;
}

void dumpObject(const engine::ObjectDescription& o, std::ostringstream& out) {
    out << o.path << " tag=" << o.tag << " active=" << o.active << " pos=" << vec(o.position)
        << " rot=" << vec(o.rotation) << " scale=" << vec(o.scale) << "\n";
    for (const auto& c : o.components) {
        out << "  " << c.type->name << (c.enabled ? "" : " disabled") << "\n";
        std::vector<std::string> fields;
        for (const auto& f : c.fields)
            fields.push_back("    " + f.field->name + " = " +
                             resolvePaths(f.value, f.paths.get()).dump() + "\n");
        std::sort(fields.begin(), fields.end());  // fields are set independently of their order
        for (const auto& f : fields) out << f;
    }
    // Children are not sorted, so their order is part of the text.
    for (const auto& child : o.children) dumpObject(child, out);
}

}  // namespace

std::string dumpSceneTree(const std::filesystem::path& dataDir, const std::string& sceneName) {
    engine::SceneFileReader reader(dataDir);
    auto result = reader.readScene(dataDir / "scenes" / (sceneName + ".json"));
    if (auto* error = std::get_if<engine::SceneError>(&result)) return "error: " + error->text();
    const auto& scene = std::get<engine::SceneDescription>(result);
    std::ostringstream out;
    out << "scene " << scene.name << "\n";
    for (const auto& root : scene.roots) dumpObject(root, out);
    return out.str();
}

}  // namespace testsupport
