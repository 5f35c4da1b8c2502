/*
 * Moves prefab paths to where the prefab was placed, innermost context first, and formats scene
 * errors.
 */
#include "platform/scene/SceneDescription.h"

namespace engine {

std::string PathContext::rewrite(const std::string& path) const {
    std::string out = path;
    if (!from.empty()) {
        // From "/Bus" to "/Level/Bus2", "/Bus/Body" becomes "/Level/Bus2/Body"; "/Busy" stays,
        // having no slash after the prefix.
        if (path == from)
            out = to;
        else if (path.size() > from.size() && path.compare(0, from.size(), from) == 0 && path[from.size()] == '/')
            out = to + path.substr(from.size());
    }
    return outer ? outer->rewrite(out) : out;
}

std::string SceneError::text() const {
    std::string out = file.empty() ? "scene" : file;
    if (!objectPath.empty()) out += ": " + objectPath;
    if (!field.empty()) out += ": " + field;
    return out + ": " + message;
}

}  // namespace engine
