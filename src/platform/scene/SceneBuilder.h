#pragma once
// Turns a checked SceneDescription into objects on the main thread. The new
// scene is not live: no hooks run until the engine switches to it, and a
// reference that names nothing discards the whole scene.
#include <memory>
#include <variant>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneDescription.h"

namespace engine {

class SceneBuilder {
public:
    static std::variant<std::unique_ptr<Scene>, SceneError> build(const SceneDescription& description,
                                                                  int buildIndex);
    // One object tree (a prefab placed at run time). Its paths resolve inside
    // the tree first, then in the live scenes.
    static std::variant<std::unique_ptr<Object>, SceneError> buildObject(const ObjectDescription& description);
};

}  // namespace engine
