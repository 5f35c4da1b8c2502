#pragma once
// A loaded scene: its name, build index and root objects. The engine holds
// the active scene and a second, persistent one for objects kept across
// scene changes.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class Scene {
public:
    Scene(std::string name, int buildIndex = -1) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Position in data/scenes/build.json, or -1 for a scene loaded from a file path.
    int buildIndex() const { return buildIndex_; }
    // The file it was loaded from (empty for scenes made in code).
    const std::string& file() const { return file_; }
    void setFile(std::string file) { file_ = std::move(file); }

    size_t rootCount() const { return roots_.size(); }
    Object* root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    // First root object with that name, active or not.
    Object* rootNamed(const std::string& name) const;

    // Whether the scene is part of the running world (active or persistent).
    bool live() const { return live_; }
    void setLive(bool live) { live_ = live; }

    void addRoot(std::unique_ptr<Object> object, size_t index = SIZE_MAX);
    std::unique_ptr<Object> releaseRoot(Object* object);
    // Frees every root object at once (no hooks: the engine ran them).
    void clearRoots() { roots_.clear(); }

private:
    std::string name_;
    int buildIndex_;
    std::string file_;
    bool live_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
