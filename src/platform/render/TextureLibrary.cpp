#include "platform/render/TextureLibrary.h"

#include <map>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/files/Paths.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/scene/SceneManager.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::map<std::string, std::shared_ptr<Texture>> g_cache;
const std::string builtinPrefix = "builtin:";
}  // namespace

std::filesystem::path TextureLibrary::dataDir() {
    if (Engine* e = Engine::currentOrNull())
        if (auto* scenes = e->system<SceneManager>()) return scenes->dataDir();
    return Paths::dataDir();
}

std::shared_ptr<Texture> TextureLibrary::white() {
    static const std::shared_ptr<Texture> texture = std::make_shared<Texture>(1, 1);
    return texture;
}

std::shared_ptr<Texture> TextureLibrary::get(const std::string& name, std::string& error) {
    bool builtin = name.rfind(builtinPrefix, 0) == 0;
    std::string key = builtin ? name : (dataDir() / name).lexically_normal().string();
    {
        std::lock_guard lock(g_mutex);
        if (auto it = g_cache.find(key); it != g_cache.end()) return it->second;
    }
    std::shared_ptr<Texture> texture;
    if (builtin) {
        texture = ProceduralTextures::make(name.substr(builtinPrefix.size()));
        if (!texture) {
            error = "no builtin texture \"" + name + "\"";
            return nullptr;
        }
    } else {
        texture = std::make_shared<Texture>(1, 1);
        if (!texture->loadFile(key)) {
            error = "texture " + name + ": cannot read a PNG or JPEG picture from " + key;
            return nullptr;
        }
    }
    std::lock_guard lock(g_mutex);
    return g_cache.emplace(key, texture).first->second;
}

void TextureLibrary::clear() {
    std::lock_guard lock(g_mutex);
    g_cache.clear();
}

}  // namespace engine
