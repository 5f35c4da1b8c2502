/*
 * Reads scene and prefab JSON into checked description trees without creating objects. readScene
 * and readPrefab reset the counters and the file cache, then recurse: readEntries takes an array,
 * readObject one node, placePrefab reads a prefab's tree into the description, and applyPlacement
 * lays pose, components and children on top. The first problem throws Failure, which the two entry
 * points catch and return as an error. File name, path context and the stack of open files travel
 * as arguments, but the counters, cache and progress are members, so one reader must not run two
 * reads at once.
 */
#include "platform/scene/SceneFileReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Registry.h"
#include "platform/files/JsonReader.h"

namespace engine {
namespace {
// One list serves plain objects, placements and overrides. The callers then refuse the keys that
// do not fit their case, so a new key must be considered in each of them.
const char* const kObjectKeys[] = {"name", "tag", "active", "position", "rotation", "scale",
                                   "components", "children", "prefab", "part", "overrides"};

bool isObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

// A prefab path names a file under data/: relative, without "..".
bool insideDataDir(const std::string& prefab) {
    std::filesystem::path path(prefab);
    if (prefab.empty() || path.has_root_path()) return false;
    // Compares whole path parts, so "cars/..old.json" passes while "cars/../old.json" is refused.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// An empty parent stands for the top level: "" and "Bus" give "/Bus", so a root's path starts with
// a slash too.
std::string joinPath(const std::string& parent, const std::string& name) { return parent + "/" + name; }

// Objects in a JSON tree, to size the progress bar.
size_t countNodes(const nlohmann::json& j) {
    // A placement counts as one node plus the children it adds itself; placePrefab adds the nodes
    // of the prefab body when it gets there.
    size_t n = 1;
    if (j.is_object() && j.contains("children") && j["children"].is_array())
        for (const auto& c : j["children"]) n += countNodes(c);
    return n;
}
}  // namespace

// Names are relative to the folder that holds the data folder, so a data folder called "data"
// gives "data/scenes/Menu.json". A file outside that folder, or one whose relative path cannot be
// worked out, is shown with its full path.
std::string SceneFileReader::shownName(const std::filesystem::path& file) const {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, dataDir_.parent_path(), ec);
    if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return rel.generic_string();
    return file.generic_string();
}

// Does not return. Callers rely on this and use the value they have just checked without an else
// branch.
void SceneFileReader::fail(const std::string& file, const std::string& objectPath, const std::string& field,
                           const std::string& message) {
    throw Failure{SceneError{file, objectPath, field, message}};
}

// readObject calls this once for each node that becomes an object, so a prefab's contents count
// again at each placement. The limit therefore bounds the expanded scene and not the size of its
// files.
void SceneFileReader::countObject(const std::string& file, const std::string& objectPath) {
    ++done_;
    if (done_ > kMaxObjects)
        fail(file, objectPath, "", "the scene grows past " + std::to_string(kMaxObjects) + " objects");
    // Reading the files is the first tenth, the objects the rest; 0.9 itself
    // is reached only when the scene is ready to switch (SceneLoad). Prefabs
    // found on the way add objects, so the fraction never goes back.
    float p = 0.1f + 0.79f * static_cast<float>(done_) / static_cast<float>(std::max<size_t>(expected_, done_));
    // With 100 of 200 objects done, p is 0.1 + 0.79 * 0.5 = 0.495. If a prefab then raises
    // expected_ to 400, the next object gives about 0.30, and the outer max keeps 0.495. Dividing
    // by at least done_ keeps the fraction at or below one when the estimate is too low.
    progress_.store(std::max(progress_.load(), std::min(p, 0.89f)));
}

// The optional holds a value whenever this returns, since a read problem throws. That is why
// callers dereference it unchecked.
std::optional<nlohmann::json> SceneFileReader::loadJson(const std::filesystem::path& file, const std::string& shown) {
    nlohmann::json j;
    std::string problem = JsonReader::readFile(file, j);
    if (!problem.empty()) fail(shown, "", "", problem);
    return j;
}

// A prefab or list file (relative to the data folder), read once per scene
// however often it is placed; null when there is no such file.
const SceneFileReader::SharedFile* SceneFileReader::loadShared(const std::string& relative) {
    // The key is the path text as written in the JSON, not a normalised path.
    auto it = shared_.find(relative);
    if (it != shared_.end()) return &it->second;
    std::filesystem::path path = dataDir_ / relative;
    std::error_code ec;  // a name too long to look up is no file either
    if (!std::filesystem::exists(path, ec)) return nullptr;
    std::string shown = shownName(path);
    nlohmann::json j = *loadJson(path, shown);
    // Callers keep this pointer while nested prefabs add more entries, so shared_ must be a
    // container that leaves its elements in place as it grows.
    return &shared_.emplace(relative, SharedFile{shown, std::move(j)}).first->second;
}

// Lists the prefab and list files of the latest read. The scene file itself is not among them,
// because readScene loads it without the cache. Sorting makes the result independent of the
// container's order.
std::vector<std::string> SceneFileReader::filesRead() const {
    std::vector<std::string> out;
    for (const auto& [relative, file] : shared_)
        out.push_back(std::filesystem::path(relative).lexically_normal().generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

std::variant<SceneDescription, SceneError> SceneFileReader::readScene(const std::filesystem::path& file) {
    progress_.store(0.f);
    done_ = 0;
    depth_ = maxDepth_ = 0;
    maxPrefabNesting_ = 0;
    // Dropping the cache makes each read take prefabs from disk again, so changes to the files
    // since the last read are seen.
    shared_.clear();
    std::string shown = shownName(file);
    try {
        nlohmann::json j = *loadJson(file, shown);
        progress_.store(0.1f);
        if (!j.is_object()) fail(shown, "", "", "a scene file holds a JSON object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "name" && it.key() != "objects") fail(shown, "", it.key(), "unknown key");
        SceneDescription scene;
        scene.file = shown;
        if (j.contains("name")) {
            if (!j["name"].is_string()) fail(shown, "", "name", "expected a string");
            scene.name = j["name"].get<std::string>();
        } else {
            // Without a "name" key the file name serves: "scenes/Menu.json" gives "Menu".
            scene.name = file.stem().string();
        }
        // A scene without "objects" is valid and has no roots.
        if (!j.contains("objects")) return scene;
        const nlohmann::json& objects = j["objects"];
        if (!objects.is_array()) fail(shown, "", "objects", "expected an array of objects");
        // Must be counted before the first object is read, since countObject divides by it. It is
        // an estimate that grows as prefabs and lists are opened.
        expected_ = 0;
        for (const auto& o : objects) expected_ += countNodes(o);
        // Its `from` is empty, so rewrite leaves paths in the scene file itself unchanged.
        // Contexts of placed prefabs chain out to it.
        auto noPaths = std::make_shared<const PathContext>();
        std::vector<std::string> stack;
        readEntries(objects, scene.roots, "", shown, noPaths, stack);
        // Counts the finished tree, so objects brought by prefabs and lists are included. It is a
        // std::function because the lambda has to call itself.
        std::function<size_t(const ObjectDescription&)> count = [&](const ObjectDescription& o) {
            size_t n = 1;
            for (const auto& c : o.children) n += count(c);
            return n;
        };
        for (const auto& r : scene.roots) scene.objectCount += count(r);
        progress_.store(0.89f);
        return scene;
    } catch (Failure& f) {
        return f.error;
    }
}

std::variant<ObjectDescription, SceneError> SceneFileReader::readPrefab(const std::string& prefabPath,
                                                                       const std::string& placedPath) {
    done_ = 0;
    depth_ = maxDepth_ = 0;
    maxPrefabNesting_ = 0;
    shared_.clear();
    try {
        // A placement made up here sends a prefab placed at run time through the same code as one
        // placed by a scene file.
        nlohmann::json placement = {{"prefab", prefabPath}};
        ObjectDescription object;
        std::vector<std::string> stack;
        auto slash = placedPath.find_last_of('/');
        // Keeps what stands before the last slash: "/Level/Bus" gives "/Level", and "/Bus" gives
        // an empty parent. The last part is not used as a name; the object keeps the name of the
        // prefab's root, and its path ends in that name.
        std::string parent = slash == std::string::npos ? "" : placedPath.substr(0, slash);
        placePrefab(placement, object, parent, prefabPath, std::make_shared<const PathContext>(), stack);
        return object;
    } catch (Failure& f) {
        return f.error;
    }
}

void SceneFileReader::readObject(const nlohmann::json& j, ObjectDescription& out, const std::string& parentPath,
                                 const std::string& file, const std::shared_ptr<const PathContext>& paths,
                                 std::vector<std::string>& prefabStack) {
    if (!j.is_object()) fail(file, parentPath.empty() ? "/" : parentPath, "", "an object is a JSON object");
    // A placement is neither counted nor added to the depth here. placePrefab calls back into this
    // method for the prefab's body, and that call does both.
    if (j.contains("prefab")) {
        placePrefab(j, out, parentPath, file, paths, prefabStack);
        return;
    }
    // Checked before the value is read, because nlohmann's value() throws its own exception on a
    // wrong type, without file or object path. "?" stands for the name that could not be read.
    if (j.contains("name") && !j["name"].is_string()) fail(file, parentPath + "/?", "name", "expected a string");
    out.name = j.value("name", std::string("Object"));
    out.path = joinPath(parentPath, out.name);
    out.file = file;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!isObjectKey(it.key())) fail(file, out.path, it.key(), "unknown key");
    // isObjectKey accepts "overrides" and "part" for the sake of placements, so a plain object has
    // to refuse them separately.
    if (j.contains("overrides")) fail(file, out.path, "overrides", "overrides only go with a prefab");
    if (j.contains("part")) fail(file, out.path, "part", "a part only goes with a prefab");
    countObject(file, out.path);
    // The depth carries on through prefab bodies, so a prefab placed deep in a scene has fewer
    // levels left for its own children.
    if (++depth_ > kMaxTreeDepth)
        fail(file, out.path, "", "objects nested deeper than " + std::to_string(kMaxTreeDepth));
    maxDepth_ = std::max(maxDepth_, depth_);
    applyPlacement(j, out, file, paths, prefabStack);
    // A throw skips this step, which does no harm since both entry points set depth_ back to 0
    // before reading.
    --depth_;
}

// A key that is absent leaves the value in `out` alone. A placement that gives a position thus
// keeps the rotation, scale, tag and active state of the prefab.
void SceneFileReader::readPose(const nlohmann::json& j, ObjectDescription& out, const std::string& file) {
    auto vec = [&](const char* key, glm::vec3& v) {
        if (!j.contains(key)) return;
        if (std::string err = fieldio::readFloats(j[key], &v[0], 3); !err.empty()) fail(file, out.path, key, err);
    };
    vec("position", out.position);
    vec("rotation", out.rotation);
    vec("scale", out.scale);
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) fail(file, out.path, "tag", "expected a string");
        out.tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) fail(file, out.path, "active", "expected true or false");
        out.active = j["active"].get<bool>();
    }
}

// Applies the keys of an object node, or of a placement or override, on top of `out`.
void SceneFileReader::applyPlacement(const nlohmann::json& j, ObjectDescription& out, const std::string& file,
                                     const std::shared_ptr<const PathContext>& paths,
                                     std::vector<std::string>& prefabStack) {
    // out.path must be set before this point: errors name it, and the paths of the children are
    // built from it. Components may merge with those already in `out`, while children are appended
    // after the existing ones.
    readPose(j, out, file);
    if (j.contains("components")) {
        if (!j["components"].is_array()) fail(file, out.path, "components", "expected an array");
        readComponents(j["components"], out, file, paths, true);
    }
    if (j.contains("children")) {
        const auto& children = j["children"];
        if (!children.is_array()) fail(file, out.path, "children", "expected an array");
        readEntries(children, out.children, out.path, file, paths, prefabStack);
    }
}

// The order matters: the prefab's body is read first, then renamed and given its final paths, then
// the placement's own keys are applied, and the overrides last. Later steps win, so an override
// beats the placement and the placement beats the prefab.
void SceneFileReader::placePrefab(const nlohmann::json& placement, ObjectDescription& out,
                                  const std::string& parentPath, const std::string& file,
                                  const std::shared_ptr<const PathContext>& paths,
                                  std::vector<std::string>& prefabStack) {
    const std::string where = joinPath(parentPath, placement.value("name", std::string("?")));
    if (!placement["prefab"].is_string()) fail(file, where, "prefab", "expected a file path");
    for (auto it = placement.begin(); it != placement.end(); ++it)
        if (!isObjectKey(it.key())) fail(file, where, it.key(), "unknown key");
    std::string prefab = placement["prefab"].get<std::string>();
    // The stack holds the files being expanded at this moment, so placing one prefab twice side by
    // side is allowed. Parts are not recorded, so a part that places another part of its own file
    // also counts as a cycle.
    for (const auto& p : prefabStack)
        if (p == prefab) fail(file, where, "prefab", "prefab cycle: \"" + prefab + "\" places itself");
    if (prefabStack.size() >= kMaxPrefabNesting)
        fail(file, where, "prefab", "prefabs and lists nested deeper than " + std::to_string(kMaxPrefabNesting));
    // Comes before loadShared, so a path that leads out of the data folder is refused before the
    // disk is touched.
    if (!insideDataDir(prefab)) fail(file, where, "prefab", "\"" + prefab + "\" is outside data/");
    const SharedFile* prefabFile = loadShared(prefab);
    if (!prefabFile) fail(file, where, "prefab", "missing prefab \"" + prefab + "\"");
    const std::string& shown = prefabFile->shown;
    const nlohmann::json* whole = &prefabFile->json;
    if (!whole->is_object()) fail(shown, "", "", "a prefab file holds one JSON object");
    if (placement.contains("part")) {
        // A file of named parts, each one object: a level's start pose and its content.
        if (!placement["part"].is_string()) fail(file, where, "part", "expected a part name");
        std::string part = placement["part"].get<std::string>();
        auto it = whole->find(part);
        if (it == whole->end() || !it->is_object()) fail(shown, "", part, "no part \"" + part + "\" in the file");
        // From here on the part's object is treated as if it were the whole prefab file.
        whole = &*it;
    }
    const nlohmann::json& body = *whole;

    prefabStack.push_back(prefab);
    maxPrefabNesting_ = std::max(maxPrefabNesting_, prefabStack.size());
    expected_ += countNodes(body);
    // The prefab's own paths start at its root ("/Bus/Body"); once placed they
    // start where the placement puts it. A prefab file may itself place a
    // prefab (a variant), so its root's name is known once it is read.
    if (placement.contains("name") && !placement["name"].is_string())
        fail(file, where, "name", "expected a string");
    // Fields read below store this same shared context while from and to are still empty. Filling
    // them in after the read reaches those fields too, so this must stay one shared object and not
    // become a copy.
    auto prefabPaths = std::make_shared<PathContext>();
    prefabPaths->outer = paths;
    // The empty parent makes paths inside the body start at the prefab's own root, as they are
    // written in its file. Errors in the body name the prefab file.
    readObject(body, out, "", shown, prefabPaths, prefabStack);
    // Popped before the placement's own keys are applied. Children added by the placement belong
    // to the placing file, so they may place this same prefab again without being a cycle.
    prefabStack.pop_back();
    std::string placedName = placement.value("name", out.name);
    // A root "Bus" placed under "/Level" as "Bus2" gives from "/Bus" and to "/Level/Bus2", so
    // "/Bus/Body" is read as "/Level/Bus2/Body". The outer context then rewrites that result in
    // turn.
    prefabPaths->from = "/" + out.name;
    prefabPaths->to = joinPath(parentPath, placedName);

    out.name = placedName;
    // The paths in the tree were built from an empty parent, so they are redone before any later
    // error or added child uses them.
    repath(out, joinPath(parentPath, placedName));
    // Uses the placing file and its path context, because paths in these values were written from
    // that file's point of view.
    applyPlacement(placement, out, file, paths, prefabStack);
    if (placement.contains("overrides")) {
        const auto& overrides = placement["overrides"];
        if (!overrides.is_object()) fail(file, out.path, "overrides", "expected an object of relative paths");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            // Each key is walked from the root again, since an earlier override may have added
            // children and so moved the elements of a vector. The key "Body/Wheel" goes to the
            // child "Body" and then to its child "Wheel"; an empty key means the root itself.
            ObjectDescription* target = &out;
            std::stringstream parts(it.key());
            std::string part;
            while (std::getline(parts, part, '/')) {
                // Skips empty parts, so "/Body//Wheel" leads to the same object as "Body/Wheel".
                if (part.empty()) continue;
                ObjectDescription* next = nullptr;
                for (auto& c : target->children)
                    if (c.name == part) {
                        next = &c;
                        break;
                    }
                if (!next) fail(file, out.path, "overrides." + it.key(), "no object \"" + part + "\" in the prefab");
                target = next;
            }
            if (!it.value().is_object()) fail(file, target->path, "overrides." + it.key(), "expected an object");
            // applyPlacement does not look at these four keys, so without this check they would be
            // dropped without an error.
            for (auto k = it.value().begin(); k != it.value().end(); ++k)
                if (k.key() == "name" || k.key() == "prefab" || k.key() == "overrides" || k.key() == "part" ||
                    !isObjectKey(k.key()))
                    fail(file, target->path, "overrides." + it.key() + "." + k.key(), "not allowed in an override");
            applyPlacement(it.value(), *target, file, paths, prefabStack);
        }
    }
}

// Reads a "children" (or "objects") array. An entry { "list": FILE } stands
// for the entries of FILE, a JSON array read in its place: objects,
// placements, or prefab paths as strings; with "part", each string is placed
// with that part.
void SceneFileReader::readEntries(const nlohmann::json& entries, std::vector<ObjectDescription>& out,
                                  const std::string& parentPath, const std::string& file,
                                  const std::shared_ptr<const PathContext>& paths,
                                  std::vector<std::string>& prefabStack) {
    for (const auto& entry : entries) {
        // Entries that are not JSON objects also go this way, and readObject reports them.
        if (!entry.is_object() || !entry.contains("list")) {
            ObjectDescription object;
            readObject(entry, object, parentPath, file, paths, prefabStack);
            out.push_back(std::move(object));
            continue;
        }
        const std::string where = parentPath.empty() ? "/" : parentPath;
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "list" && it.key() != "part") fail(file, where, it.key(), "unknown key in a list entry");
        if (!entry["list"].is_string()) fail(file, where, "list", "expected a file path");
        if (entry.contains("part") && !entry["part"].is_string()) fail(file, where, "part", "expected a part name");
        std::string list = entry["list"].get<std::string>();
        // Lists and prefabs share one stack, so a cycle that runs through both kinds of file is
        // found as well.
        for (const auto& p : prefabStack)
            if (p == list) fail(file, where, "list", "list cycle: \"" + list + "\" includes itself");
        if (prefabStack.size() >= kMaxPrefabNesting)
            fail(file, where, "list", "prefabs and lists nested deeper than " + std::to_string(kMaxPrefabNesting));
        if (!insideDataDir(list)) fail(file, where, "list", "\"" + list + "\" is outside data/");
        const SharedFile* listFile = loadShared(list);
        if (!listFile) fail(file, where, "list", "missing list \"" + list + "\"");
        const std::string& shown = listFile->shown;
        // A copy, because strings are replaced by placements below. The cached list must stay as
        // read, since another entry may use it with a different part.
        nlohmann::json items = listFile->json;
        if (!items.is_array()) fail(shown, "", "", "a list file holds a JSON array");
        for (auto& item : items)
            if (item.is_string()) {
                nlohmann::json placement = {{"prefab", item}};
                // Applies to string items alone; an item that is already an object keeps its own
                // "part" or has none.
                if (entry.contains("part")) placement["part"] = entry["part"];
                item = std::move(placement);
            }
        expected_ += items.size();
        prefabStack.push_back(list);
        maxPrefabNesting_ = std::max(maxPrefabNesting_, prefabStack.size());
        // Passes on the same `out` and parent path, so the items become siblings of the entries
        // around them. The path context also stays that of the including file, while errors name
        // the list file.
        readEntries(items, out, parentPath, shown, paths, prefabStack);
        prefabStack.pop_back();
    }
}

// Takes names as they are, so it has to run after a rename. Path contexts held by the fields are
// not touched.
void SceneFileReader::repath(ObjectDescription& object, const std::string& path) {
    object.path = path;
    for (auto& c : object.children) repath(c, path + "/" + c.name);
}

void SceneFileReader::readComponents(const nlohmann::json& list, ObjectDescription& out, const std::string& file,
                                     const std::shared_ptr<const PathContext>& paths, bool merge) {
    // A placement's entry sets fields of a component the prefab brought; two
    // entries of one type in the same list are two components.
    const size_t inherited = out.components.size();
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& j = list[i];
        std::string where = "components[" + std::to_string(i) + "]";
        if (!j.is_object()) fail(file, out.path, where, "a component is a JSON object");
        if (!j.contains("type") || !j["type"].is_string()) fail(file, out.path, where, "a component needs a \"type\"");
        std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = Registry::find(typeName);
        if (!type) fail(file, out.path, where, "unknown component type \"" + typeName + "\"");
        // SceneBuilder calls create without a check, so a type that lacks it has to stop here.
        if (!type->create) fail(file, out.path, where, "\"" + typeName + "\" cannot be placed in a scene");
        ComponentDescription* target = nullptr;
        // Only components present before this list are searched. On a new object `inherited` is 0,
        // so two entries of one type add two components. Over a prefab that brought one of that
        // type, both entries set fields of that one.
        if (merge)
            for (size_t k = 0; k < inherited; ++k)
                if (out.components[k].type == type) {
                    target = &out.components[k];
                    break;
                }
        if (!target) {
            out.components.push_back(ComponentDescription{type, true, {}, file});
            // Valid until the next push_back, which may move the elements; it is used within this
            // pass and then looked up anew.
            target = &out.components.back();
        }
        readComponentFields(j, *target, out.path, file, paths);
    }
}

void SceneFileReader::readComponentFields(const nlohmann::json& j, ComponentDescription& c,
                                          const std::string& objectPath, const std::string& file,
                                          const std::shared_ptr<const PathContext>& paths) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        std::string where = c.type->name + "." + key;
        if (key == "enabled") {
            if (!it.value().is_boolean()) fail(file, objectPath, where, "expected true or false");
            c.enabled = it.value().get<bool>();
            continue;
        }
        const FieldInfo* field = c.type->field(key);
        if (!field) fail(file, objectPath, where, "unknown field");
        // Catches wrong values while reading, before objects exist. Applying the field in
        // SceneBuilder can still fail, for instance on a path that names nothing.
        if (std::string err = field->check(it.value()); !err.empty()) fail(file, objectPath, where, err);
        auto existing = std::find_if(c.fields.begin(), c.fields.end(),
                                     [&](const FieldDescription& f) { return f.field == field; });
        FieldDescription value{field, it.value(), paths, file};
        // Replaces the whole record, so value, path context and file stay together: a path set by
        // a placement is read in the placing file's context. The field keeps its place in the
        // list, and with it its turn when fields are applied.
        if (existing != c.fields.end())
            *existing = std::move(value);
        else
            c.fields.push_back(std::move(value));
    }
}

}  // namespace engine
