/*
 * Shares decoded pictures by path through weak pointers, so the cache itself keeps no texture
 * alive and a file is decoded again once its last user is gone.
 */
#include "platform/ui/TextureCache.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/files/Paths.h"
#include "platform/scene/SceneManager.h"

namespace engine {
namespace {
// Guards g_textures; held for map access only, not while decoding.
std::mutex g_mutex;
std::map<std::string, std::weak_ptr<const UiTexture>> g_textures;
}  // namespace

std::string TextureCache::baseFolder() {
    if (Engine* engine = Engine::currentOrNull())
        if (auto* scenes = engine->system<SceneManager>()) return scenes->dataDir().string();
    return Paths::dataDir();
}

std::shared_ptr<const UiTexture> TextureCache::load(const std::string& file, std::string* error) {
    std::filesystem::path path(file);
    if (path.is_relative()) path = std::filesystem::path(baseFolder()) / path;
    // Normalising lets "a/../b.png" and "b.png" share one entry.
    std::string key = path.lexically_normal().string();
    {
        std::lock_guard lock(g_mutex);
        if (auto texture = g_textures[key].lock()) return texture;
    }
    // Decoded outside the lock; two loaders racing for one file both decode it once.
    std::shared_ptr<const UiTexture> texture = UiTexture::fromFile(key, error);
    if (!texture) return nullptr;
    std::lock_guard lock(g_mutex);
    // Another loader may have stored its copy meanwhile; returning that one keeps a single shared
    // texture.
    if (auto existing = g_textures[key].lock()) return existing;
    g_textures[key] = texture;
    return texture;
}

}  // namespace engine
