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
    // Starts reading a scene file on a loader thread, so that the next
    // loadScene or loadSceneFile of that file only builds it: the game reads
    // its first scene while its window opens. A synchronous load of another
    // file drops it unused.
    void readAhead(const std::filesystem::path& file);
    // Whether a read-ahead is there and its loader thread has finished.
    bool readAheadReady() const;

    // Starts a background load; unknown names finish at once as failed.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name, bool allowSwitch = true);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex, bool allowSwitch = true);

    // Deterministic background loads (headless and driven runs): a load is
    // read, whatever the machine, by the start of its `frames`-th frame after
    // it began (the loader thread is waited for then), its progress rising in
    // equal steps until it holds at 0.9. 0 (the windowed game): loads finish
    // when the loader thread does.
    void setFixedLoadFrames(int frames) { fixedLoadFrames_ = frames < 0 ? 0 : frames; }
    int fixedLoadFrames() const { return fixedLoadFrames_; }
    // The frames of a headless run's loads.
    static constexpr int headlessLoadFrames = 3;

    std::string activeSceneName() const;
    int activeSceneBuildIndex() const;

    // Reads a prefab file (relative to the data folder) and places it live
    // under `parent` (null: scene root). Null and an error line on failure.
    Object* instantiatePrefab(const std::string& prefabPath, Object* parent = nullptr);

    void frameStart() override;
    void afterRender() override;

private:
    std::shared_ptr<SceneLoad> startLoad(const std::string& name, int buildIndex, std::filesystem::path file,
                                         bool allowSwitch);
    bool loadNow(const std::string& name, int buildIndex, const std::filesystem::path& file);
    bool finishLoad(SceneLoad& load);
    // The read-ahead's result when it read `file`; it is used up either way.
    std::optional<std::variant<SceneDescription, SceneError>> takeReadAhead(const std::filesystem::path& file);
    void fail(SceneLoad& load, const std::string& message);

    std::filesystem::path dataDir_;
    BuildList buildList_;
    std::deque<std::shared_ptr<SceneLoad>> loads_;
    std::unique_ptr<Scene> pendingSwitch_;
    struct ReadAhead {
        std::filesystem::path file;
        std::unique_ptr<SceneFileReader> reader;
        std::future<std::variant<SceneDescription, SceneError>> work;
    };
    std::optional<ReadAhead> readAhead_;
    int fixedLoadFrames_ = 0;
};

}  // namespace engine
