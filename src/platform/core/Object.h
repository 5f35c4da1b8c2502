#pragma once
// A scene object: name, tag, active flag, transform, children by index and
// components. Objects are owned by their parent or by their scene; destroy()
// takes effect at the end of the frame (docs/engine-model.md).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;
struct TypeInfo;

class Object : public Referenceable {
public:
    explicit Object(std::string name = "Object");
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Creates an object under `parent` (or at the root of the active scene).
    static Object* create(const std::string& name, Object* parent = nullptr);

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // "/Canvas/Play": the names from the scene root down to this object.
    std::string path() const;

    // Own active flag, and whether this and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates; hooks of affected components run at once.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    // Child by index, active or not; null when out of range.
    Object* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // First direct child with that name, active or not.
    Object* childNamed(const std::string& name) const;
    // Object at a path of names below this one ("Wheel/Hub"), active or not.
    Object* descendant(const std::string& relativePath) const;
    size_t siblingIndex() const;
    // Moves under `parent` (null: the scene root), keeping the world pose when asked.
    void setParent(Object* parent, bool keepWorldPose = true);
    // Moves to the scene root, keeping the world pose.
    void detach() { setParent(nullptr, true); }
    Scene* scene() const;
    // Counts every change of which scene an object belongs to (a root added
    // or released, an object moved under another): a cached scene() is still
    // right while this stays the same.
    static uint64_t sceneMoves() { return sceneMoves_; }

    // --- components ------------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args);
    // Adds a registered component type by name; null when unknown.
    Component* addComponent(const std::string& typeName);
    // First component of type T on this object, enabled or not.
    template <class T>
    T* component() const;
    template <class T>
    std::vector<T*> components() const;
    // First T on this object or a descendant; inactive ones too unless activeOnly.
    template <class T>
    T* componentInChildren(bool activeOnly = false) const;
    template <class T>
    std::vector<T*> componentsInChildren(bool activeOnly = false) const;
    template <class T>
    T* componentInParent() const;
    const std::vector<std::unique_ptr<Component>>& allComponents() const { return components_; }
    // First component whose registered type is `typeName` or derives from it.
    Component* componentByTypeName(const std::string& typeName) const;

    // Calls a registered operation on every component of this object that has
    // it; returns how many did. With none, an error line unless `optional`.
    int sendMessage(const std::string& operation, const OperationArg& arg = {}, bool optional = false);

    // Marks the object (its root, in fact) to stay when scenes change.
    void keepAcrossScenes();
    bool destroyed() const { return pendingDestroy_; }

    // --- used by the engine and the scene builder ---------------------------------
    // Takes a component made for `type` (null for an unregistered type), whose
    // frame hooks are `frameHooks` (FrameHook bits; the type's when omitted).
    Component* adoptComponent(std::unique_ptr<Component> component, const TypeInfo* type);
    Component* adoptComponent(std::unique_ptr<Component> component, const TypeInfo* type, uint8_t frameHooks);
    void addChild(std::unique_ptr<Object> child, size_t index = SIZE_MAX);
    std::unique_ptr<Object> releaseChild(Object* child);
    void setScene(Scene* scene) {
        scene_ = scene;
        ++sceneMoves_;
    }
    // True once the object belongs to the running world (not a scene being built).
    bool live() const;
    void setActiveSelfRaw(bool active) { activeSelf_ = active; }
    void setActiveInHierarchyRaw(bool active) { activeInHierarchy_ = active; }
    void markPendingDestroy() { pendingDestroy_ = true; }
    std::unique_ptr<Component> removeComponent(Component* component);

private:
    void applyActivation(bool nowActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool activeOnly, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    Transform transform_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    inline static uint64_t sceneMoves_ = 0;
};

// Inline: the frame loop and the physics system ask it of every component they visit.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && activated_ && object_ && object_->activeInHierarchy() && !object_->destroyed();
}

// --- template definitions -------------------------------------------------------

const TypeInfo* typeInfoFor(const std::type_info& type);

template <class T, class... Args>
T* Object::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(adoptComponent(std::move(component), typeInfoFor(typeid(T)), frameHooksOf<T>()));
}

template <class T>
T* Object::component() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void Object::collectInChildren(std::vector<T*>& out, bool activeOnly, bool firstOnly) const {
    if (activeOnly && !activeInHierarchy_ && live()) return;
    if (activeOnly && !activeSelf_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->collectInChildren(out, activeOnly, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Object::componentInChildren(bool activeOnly) const {
    std::vector<T*> out;
    collectInChildren(out, activeOnly, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::componentsInChildren(bool activeOnly) const {
    std::vector<T*> out;
    collectInChildren(out, activeOnly, false);
    return out;
}

template <class T>
T* Object::componentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->component<T>()) return t;
    return nullptr;
}

// Switches OBJECT on or off; nothing when the reference is empty (an
// optional scene reference left unset).
inline void setActive(const Ref<Object>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace engine
