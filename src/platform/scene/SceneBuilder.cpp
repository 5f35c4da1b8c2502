/*
 * Builds live objects from checked descriptions in two passes. makeTree first creates the tree
 * with its components and notes each component in a pending list; then the field values are
 * applied through a resolver that turns path strings into object pointers. The split lets a field
 * refer to an object that comes later in the description. The pending entries point into both the
 * new objects and the caller's description, so both must stay in place until the second pass ends.
 */
#include "platform/scene/SceneBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

#include <unordered_map>

namespace engine {
namespace {

// Resolves absolute paths against root objects being built, then optionally
// against the live scenes.
class TreeResolver : public ObjectResolver {
public:
    std::vector<Object*> roots;
    bool liveFallback = false;
    // Set before each field is applied, since fields of one component can come from different
    // files with different path contexts. Null means that paths are used as written.
    std::shared_ptr<const PathContext> paths;

    Object* resolve(const std::string& rawPath) const override {
        std::string path = paths ? paths->rewrite(rawPath) : rawPath;
        if (Object* o = walk(path)) return o;
        if (liveFallback) {
            Engine& engine = Engine::current();
            std::vector<Object*> live;
            // The active scene's roots go first, so a name found in both scenes means the active
            // one. Only the first root of a name is searched further down.
            for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
                for (size_t i = 0; i < s->rootCount(); ++i) live.push_back(s->root(i));
            return walkRoots(live, path);
        }
        return nullptr;
    }

private:
    // Root names to the first root of that name, built on first use: a scene
    // has thousands of roots and every reference starts at one.
    Object* rootNamed(const std::string& name) const {
        // The marker counts as one entry, so an empty root list is also seen as built: no roots
        // give size 1, and three differently named roots give 4.
        if (index_.size() != roots.size() + 1) {
            index_.clear();
            for (Object* r : roots) index_.try_emplace(r->name(), r);
            index_.try_emplace(std::string(1, '\0'), nullptr);  // marks the index as built for this size
        }
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : it->second;
    }
    Object* walk(const std::string& path) const {
        return walkPath(path, [this](const std::string& name) { return rootNamed(name); });
    }
    static Object* walkRoots(const std::vector<Object*>& roots, const std::string& path) {
        return walkPath(path, [&roots](const std::string& name) -> Object* {
            for (Object* r : roots)
                if (r->name() == name) return r;
            return nullptr;
        });
    }
    // "/Root/A/B": the root that `rootNamed` gives for "Root", then down by names.
    template <class RootNamed>
    static Object* walkPath(const std::string& path, const RootNamed& rootNamed) {
        if (path.size() < 2 || path[0] != '/') return nullptr;
        size_t end = path.find('/', 1);
        // For "/Root/A/B", end is 5, so this takes the 4 characters "Root" and the descendant call
        // below gets "A/B".
        Object* r = rootNamed(path.substr(1, end == std::string::npos ? std::string::npos : end - 1));
        if (!r || end == std::string::npos) return r;
        Object* o = r->descendant(path.substr(end + 1));
        // An answer of the root itself means that nothing below it was named, so it counts as not
        // found.
        return o != r ? o : nullptr;
    }
    mutable std::unordered_map<std::string, Object*> index_;
};

struct Pending {
    Component* component;
    const ComponentDescription* description;
    std::string objectPath;
};

// Works depth first: an object's components enter the pending list before those of its children,
// and fields are later applied in that order.
std::unique_ptr<Object> makeTree(const ObjectDescription& d, std::vector<Pending>& pending) {
    auto object = std::make_unique<Object>(d.name);
    object->setTag(d.tag);
    object->setActiveSelfRaw(d.active);
    object->transform().setLocalPosition(d.position);
    object->transform().setLocalEulerAngles(d.rotation);
    object->transform().setLocalScale(d.scale);
    for (const ComponentDescription& c : d.components) {
        Component* component = object->adoptComponent(c.type->create(), c.type);
        component->setEnabledRaw(c.enabled);
        pending.push_back({component, &c, d.path});
    }
    for (const ObjectDescription& child : d.children) object->addChild(makeTree(child, pending));
    return object;
}

// Stops at the first field that refuses its value. The error names the file that set the field,
// which for a placed prefab may be the placing file and not the prefab's own.
std::optional<SceneError> applyFields(const std::vector<Pending>& pending, TreeResolver& resolver) {
    for (const Pending& p : pending) {
        for (const FieldDescription& f : p.description->fields) {
            resolver.paths = f.paths;
            if (std::string err = f.field->apply(*p.component, f.value, resolver); !err.empty())
                return SceneError{f.file, p.objectPath, p.description->type->name + "." + f.field->name, err};
        }
    }
    return std::nullopt;
}

}  // namespace

std::variant<std::unique_ptr<Scene>, SceneError> SceneBuilder::build(const SceneDescription& description,
                                                                    int buildIndex) {
    auto scene = std::make_unique<Scene>(description.name, buildIndex);
    scene->setFile(description.file);
    std::vector<Pending> pending;
    TreeResolver resolver;
    for (const ObjectDescription& root : description.roots) {
        auto object = makeTree(root, pending);
        // The raw pointer is taken before the move and stays valid after it, because moving a
        // unique_ptr does not move the object.
        resolver.roots.push_back(object.get());
        scene->addRoot(std::move(object));
    }
    // Runs after all roots exist, so references between roots work in either direction. On an
    // error the return destroys the scene with its objects.
    if (auto error = applyFields(pending, resolver)) return *error;
    return scene;
}

std::variant<std::unique_ptr<Object>, SceneError> SceneBuilder::buildObject(const ObjectDescription& description) {
    // Inside the tree the root stands at the path its description was read for.
    struct PlacedResolver : ObjectResolver {
        Object* root = nullptr;
        std::string rootPath;
        std::shared_ptr<const PathContext> paths;
        TreeResolver live;
        Object* resolve(const std::string& rawPath) const override {
            std::string path = paths ? paths->rewrite(rawPath) : rawPath;
            if (path == rootPath) return root;
            // The added slash keeps "/Bus2" from matching a root at "/Bus". A path below the root
            // that names nothing gives null here, without a look in the live scenes.
            if (path.rfind(rootPath + "/", 0) == 0) {
                Object* o = root->descendant(path.substr(rootPath.size() + 1));
                return o != root ? o : nullptr;
            }
            // The path is already rewritten, and live.paths stays null so that it is not rewritten
            // a second time. live.roots is empty too, which leaves the live scenes as the place to
            // search.
            return live.resolve(path);
        }
    };
    std::vector<Pending> pending;
    auto object = makeTree(description, pending);
    PlacedResolver resolver;
    resolver.root = object.get();
    resolver.rootPath = description.path;
    resolver.live.liveFallback = true;
    for (const Pending& p : pending) {
        for (const FieldDescription& f : p.description->fields) {
            resolver.paths = f.paths;
            if (std::string err = f.field->apply(*p.component, f.value, resolver); !err.empty())
                return SceneError{f.file, p.objectPath, p.description->type->name + "." + f.field->name, err};
        }
    }
    return object;
}

}  // namespace engine
