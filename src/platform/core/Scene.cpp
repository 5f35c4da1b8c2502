/*
 * Keeps a scene's ordered list of owned root objects and tells each object its scene as it joins
 * or leaves.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace engine {

// Defined here because destroying the roots needs the complete Object type, which the header only
// declares.
Scene::~Scene() = default;

Object* Scene::rootNamed(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

void Scene::addRoot(std::unique_ptr<Object> object, size_t index) {
    object->setScene(this);
    if (index >= roots_.size())
        roots_.push_back(std::move(object));
    else
        roots_.insert(roots_.begin() + static_cast<long>(index), std::move(object));
}

std::unique_ptr<Object> Scene::releaseRoot(Object* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise delete the object.
    std::unique_ptr<Object> out = std::move(*it);
    roots_.erase(it);
    out->setScene(nullptr);
    return out;
}

}  // namespace engine
