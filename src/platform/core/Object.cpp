/*
 * Keeps the tree of scene objects: an object owns its children and components, while a root is
 * owned by its scene. The scene pointer is read from the topmost ancestor, so scene() and live()
 * climb there on each call. In a live tree, setActive and setParent work out whether the object is
 * now active and pass a change to applyActivation, which runs the component hooks. In a tree that
 * is not live, they change only flags and links. Hooks and operations may destroy objects, so the
 * loops that call them watch their objects through Ref.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace engine {

// transform_ is declared before parent_ and the two lists, so the Transform constructor gets an
// object whose links are not yet initialised and must not read them.
Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    // Components go first: they may still look at their object's children.
    components_.clear();
    // Refs to this object still resolve while both lists are cleared, because the life token sits
    // in the base class and expires only after this body.
    children_.clear();
}

Object* Object::create(const std::string& name, Object* parent) {
    auto object = std::make_unique<Object>(name);
    Object* raw = object.get();
    // Under a parent that is not live the object is only linked in: no hook runs and
    // activeInHierarchy_ stays false.
    if (parent && !parent->live()) {
        parent->addChild(std::move(object));
        return raw;
    }
    Engine::current().addLive(std::move(object), parent);
    return raw;
}

std::string Object::path() const {
    std::string out;
    for (const Object* o = this; o; o = o->parent_) out = "/" + o->name_ + out;
    return out;
}

Scene* Object::scene() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

bool Object::live() const {
    Scene* s = scene();
    return s && s->live();
}

Object* Object::childNamed(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Object* Object::descendant(const std::string& relativePath) const {
    // "Wheel/Hub" looks up "Wheel", moves start to 6, then looks up "Hub" and stops. Empty parts
    // are skipped, so "/Wheel//Hub" finds the same object and an empty path gives this one.
    const Object* at = this;
    size_t start = 0;
    while (at && start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        std::string part = relativePath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) at = at->childNamed(part);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<Object*>(at);
}

size_t Object::siblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return i;
    } else if (scene_) {
        for (size_t i = 0; i < scene_->rootCount(); ++i)
            if (scene_->root(i) == this) return i;
    }
    // An object with neither parent nor scene also gives 0, the same as a first sibling.
    return 0;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!live()) return;
    // Under an inactive parent this is false whatever the own flag says, so switching the flag
    // there runs no hooks.
    bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (now != activeInHierarchy_) applyActivation(now);
}

void Object::applyActivation(bool nowActive) {
    // Walks the subtree parents first, pushing children in reverse so that the first child is
    // popped first.
    std::vector<Object*> affected;
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // A descendant that is itself switched off stays inactive, and so does all below it. The
        // starting object is exempt, as its own flag is already false when it is being switched
        // off.
        if (o != this && !o->activeSelf_) continue;
        affected.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    // All flags change before the first hook runs, so a hook sees the whole subtree in its new
    // state.
    for (Object* o : affected) o->activeInHierarchy_ = nowActive;
    Engine& engine = Engine::current();
    // A hook may destroy objects of this subtree (at once, outside a frame).
    std::vector<Ref<Object>> alive(affected.begin(), affected.end());
    for (auto& o : alive) {
        // The Ref and the size are checked again on each round, since the previous hook may have
        // destroyed the object or changed its components.
        for (size_t i = 0; o && i < o->components_.size(); ++i) {
            // A hook that switched the object back has already started a newer pass, so the rest
            // of this one is out of date.
            if (o->activeInHierarchy_ != nowActive) break;
            Component& c = *o->components_[i];
            if (nowActive)
                engine.activateComponent(c);
            else
                engine.deactivateComponent(c, true);
        }
    }
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Climbing from the new parent finds a cycle before anything is unlinked; passing the object
    // itself is caught too.
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::error(path() + ": cannot be moved under its own descendant " + parent->path());
            return;
        }
    // The world pose and the scene must be read before the release, which cuts the parent link
    // they depend on.
    glm::vec3 position = transform_.position();
    glm::quat rotation = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    Scene* ownScene = scene();
    std::unique_ptr<Object> self = parent_ ? parent_->releaseChild(this) : (scene_ ? scene_->releaseRoot(this) : nullptr);
    if (!self) return;
    if (parent)
        parent->addChild(std::move(self));
    else if (ownScene)
        ownScene->addRoot(std::move(self));
    transform_.parentChanged();
    if (keepWorldPose) {
        transform_.setPose(position, rotation);
        glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.f);
        // A world scale of 6 under a parent scale of 2 becomes a local 3; on an axis where the
        // parent's scale is 0, the world value is used as it is.
        auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : a; };
        transform_.setLocalScale(
            {safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y), safeDiv(scale.z, parentScale.z)});
    }
    if (live()) {
        Engine::current().structureChanged();
        bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
        if (now != activeInHierarchy_) applyActivation(now);
    }
}

Component* Object::addComponent(const std::string& typeName) {
    const TypeInfo* type = Registry::find(typeName);
    if (!type || !type->create) return nullptr;
    return adoptComponent(type->create(), type);
}

Component* Object::componentByTypeName(const std::string& typeName) const {
    const TypeInfo* wanted = Registry::find(typeName);
    // The first component that matches either way wins, so an earlier derived type comes before a
    // later exact one.
    for (const auto& c : components_) {
        if (c->typeName() == typeName) return c.get();
        if (wanted && wanted->isInstance(*c)) return c.get();
    }
    return nullptr;
}

int Object::sendMessage(const std::string& operation, const OperationArg& arg, bool optional) {
    int delivered = 0;
    // An operation may destroy this object (a button that switches the scene
    // outside a frame): then the walk over its components ends there.
    Ref<Object> alive(this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.typeInfo() && c.typeInfo()->operation(operation)) {
            c.invoke(operation, arg);
            ++delivered;
            if (!alive) return delivered;
        }
    }
    if (delivered == 0 && !optional)
        Log::error(path() + ": no component has the operation \"" + operation + "\"");
    return delivered;
}

void Object::setName(std::string name) {
    name_ = std::move(name);
    // Searches by name keep what they found until the tree changes.
    if (live())
        if (Engine* engine = Engine::currentOrNull()) engine->structureChanged();
}

void Object::keepAcrossScenes() {
    Object* root = this;
    while (root->parent_) root = root->parent_;
    Engine* engine = Engine::currentOrNull();
    if (!engine || root->scene_ == &engine->persistentScene()) return;
    if (!root->scene_) return;
    std::unique_ptr<Object> owned = root->scene_->releaseRoot(root);
    engine->persistentScene().addRoot(std::move(owned));
    engine->structureChanged();
}

Component* Object::adoptComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
    // An unregistered type has no record of its frame hooks, so it is given all of them.
    return adoptComponent(std::move(component), type, type ? type->frameHooks : AllFrameHooks);
}

Component* Object::adoptComponent(std::unique_ptr<Component> component, const TypeInfo* type, uint8_t frameHooks) {
    Component* raw = component.get();
    raw->attach(*this, type, frameHooks);
    components_.push_back(std::move(component));
    if (live()) {
        Engine& engine = Engine::current();
        engine.structureChanged();
        // On an inactive object the component waits until applyActivation reaches it.
        if (activeInHierarchy_) engine.activateComponent(*raw);
    }
    return raw;
}

void Object::addChild(std::unique_ptr<Object> child, size_t index) {
    child->parent_ = this;
    // A child finds its scene through its root, so its own pointer is cleared.
    child->scene_ = nullptr;
    ++sceneMoves_;
    if (index >= children_.size())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + static_cast<long>(index), std::move(child));
}

std::unique_ptr<Object> Object::releaseChild(Object* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Ownership passes to the caller: dropping the result destroys the object.
    std::unique_ptr<Object> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    ++sceneMoves_;
    return out;
}

std::unique_ptr<Component> Object::removeComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> out = std::move(*it);
    components_.erase(it);
    return out;
}

}  // namespace engine
