#pragma once
// Loads scenes by name, build index or file, at once or in the background,
// and places prefabs at run time. A scene that fails to read or build is one
// error line naming file, object and field, and the current scene stays.
// Switches happen at the end of the frame (docs/engine-model.md).
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/System.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneLoad.h"

namespace engine {

class Object;
class Scene;

class SceneManager : public System {
public:
    explicit SceneManager(std::filesystem::path dataDir);
    ~SceneManager() override;

    // The scene manager of the running engine; aborts when there is none.
    static SceneManager& current();

    const BuildList& buildList() const { return buildList_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Loads a scene of the build synchronously: read and built now, switched
    // at once outside a frame or at the end of the current one. False (and an
    // error line) when it cannot load; the current scene then stays.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    // Loads a scene file by path (the headless runner's --scene FILE).
    bool loadSceneFile(const std::filesystem::path& file);
    bool reloadActiveScene();

    // Starts a background load; unknown names finish at once as failed.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name, bool allowSwitch = true);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex, bool allowSwitch = true);

    std::string activeSceneName() const;
    int activeSceneBuildIndex() const;

    // Reads a prefab file (relative to the data folder) and places it live
    // under `parent` (null: scene root). Null and an error line on failure.
    Object* instantiatePrefab(const std::string& prefabPath, Object* parent = nullptr);

    // Scripted runs, whose frames do not pass in real time: each frame start
    // waits for the background reads in flight, so a background load reaches
    // 0.9 on the frame after it started, whatever the machine's speed.
    void setWaitForReads(bool on) { waitForReads_ = on; }

    void frameStart() override;
    void afterRender() override;

private:
    bool waitForReads_ = false;
    std::shared_ptr<SceneLoad> startLoad(const std::string& name, int buildIndex, std::filesystem::path file,
                                         bool allowSwitch);
    bool loadNow(const std::string& name, int buildIndex, const std::filesystem::path& file);
    bool finishLoad(SceneLoad& load);
    void fail(SceneLoad& load, const std::string& message);

    std::filesystem::path dataDir_;
    BuildList buildList_;
    std::deque<std::shared_ptr<SceneLoad>> loads_;
    std::unique_ptr<Scene> pendingSwitch_;
};

}  // namespace engine
