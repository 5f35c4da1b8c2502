/*
 * Hands out shared textures by name, so that a picture is made or decoded once and then reused. A
 * name becomes a cache key, and a miss makes a builtin or loads a file. The mutex guards the map
 * alone and is not held during that work.
 */
#include "platform/render/TextureLibrary.h"

#include <map>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/files/Paths.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/scene/SceneManager.h"

namespace engine {
namespace {
const char* const builtinPrefix = "builtin:";

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Texture>> textures;
};
// Never destroyed, so no texture outlives the queue it reports to at exit.
Cache& cache() {
    static Cache* c = new Cache;
    return *c;
}
}  // namespace

std::filesystem::path TextureLibrary::dataDir() {
    // A running engine's scene manager decides the folder; without either, the general data path
    // is used.
    if (Engine* e = Engine::currentOrNull())
        if (auto* scenes = e->system<SceneManager>()) return scenes->dataDir();
    return Paths::dataDir();
}

std::shared_ptr<Texture> TextureLibrary::white() {
    // Kept outside the cache, so clear() does not affect it.
    static const auto* texture = new std::shared_ptr<Texture>(std::make_shared<Texture>(1, 1));
    return *texture;
}

std::shared_ptr<Texture> TextureLibrary::get(const std::string& name, std::string& error) {
    const std::string prefix = builtinPrefix;
    bool builtin = name.rfind(prefix, 0) == 0;
    // Normalising lets "a/../b.png" and "b.png" share one entry.
    std::string key = builtin ? name : (dataDir() / name).lexically_normal().string();
    {
        std::lock_guard lock(cache().mutex);
        if (auto it = cache().textures.find(key); it != cache().textures.end()) return it->second;
    }
    std::shared_ptr<Texture> texture;
    if (builtin) {
        texture = ProceduralTextures::make(name.substr(prefix.size()));
        if (!texture) {
            error = "no builtin texture \"" + name + "\"";
            return nullptr;
        }
    } else {
        texture = std::make_shared<Texture>(1, 1);
        // A failure is not cached, so a later call tries the file again.
        if (!texture->loadFile(key)) {
            error = "texture " + name + ": cannot read a PNG or JPEG picture from " + key;
            return nullptr;
        }
    }
    // Two threads may have loaded the same key meanwhile; emplace keeps the first entry and both
    // get that texture.
    std::lock_guard lock(cache().mutex);
    return cache().textures.emplace(key, texture).first->second;
}

void TextureLibrary::clear() {
    std::lock_guard lock(cache().mutex);
    // Textures still held elsewhere live on, but the next get() makes a new one.
    cache().textures.clear();
}

}  // namespace engine
