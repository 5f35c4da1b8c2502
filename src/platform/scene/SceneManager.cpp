/*
 * Turns scene files into running scenes by reading a description, building objects from it and
 * handing the result to the engine. Synchronous loads read and build in the call, and inside a
 * frame they leave the scene in pendingSwitch_. Background loads queue in loads_: a loader thread
 * reads, frameStart collects the description, and afterRender builds and switches the one at the
 * front. Only reading happens off the calling thread. Run-time prefabs take the same read and
 * build steps but join the live objects instead of replacing the scene.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/scene/SceneBuilder.h"

namespace engine {

// The build list is read through the member dataDir_, because the parameter has been moved from by
// then. This relies on dataDir_ being declared before buildList_.
SceneManager::SceneManager(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), buildList_(BuildList::read(dataDir_)) {}

// Loader threads use their readers through raw pointers, so running reads are waited for before
// the members owning those readers go. The valid() checks matter because a future whose result was
// taken must not be waited on.
SceneManager::~SceneManager() {
    if (readAhead_ && readAhead_->work.valid()) readAhead_->work.wait();
    for (auto& load : loads_)
        if (load->work_.valid()) load->work_.wait();
}

SceneManager& SceneManager::current() {
    auto* manager = Engine::current().system<SceneManager>();
    if (!manager) {
        Log::error("no scene manager is running");
        std::abort();
    }
    return *manager;
}

std::string SceneManager::activeSceneName() const { return Engine::current().activeScene().name(); }
int SceneManager::activeSceneBuildIndex() const { return Engine::current().activeScene().buildIndex(); }

bool SceneManager::loadScene(const std::string& name) {
    int index = buildList_.indexOf(name);
    if (index < 0) {
        Log::error("scene \"" + name + "\" is not in the build list");
        return false;
    }
    return loadNow(name, index, buildList_.fileOf(name));
}

bool SceneManager::loadScene(int buildIndex) {
    auto name = buildList_.nameAt(buildIndex);
    if (!name) {
        Log::error("no scene at build index " + formatNumber(buildIndex));
        return false;
    }
    return loadNow(*name, buildIndex, buildList_.fileOf(*name));
}

bool SceneManager::loadSceneFile(const std::filesystem::path& file) {
    std::string stem = file.stem().string();
    int index = buildList_.indexOf(stem);
    // A file of the build keeps its build index.
    std::error_code ec;
    // The error code overload makes a missing file compare as not equivalent instead of throwing.
    // A file elsewhere that merely shares its stem with a build scene therefore loads with index
    // -1.
    if (index >= 0 && std::filesystem::equivalent(buildList_.fileOf(stem), file, ec)) return loadNow(stem, index, file);
    return loadNow(stem, -1, file);
}

// The build index is preferred; a scene with index -1 falls back to the path that loading stored
// with setFile.
bool SceneManager::reloadActiveScene() {
    Scene& active = Engine::current().activeScene();
    if (active.buildIndex() >= 0) return loadScene(active.buildIndex());
    if (!active.file().empty()) return loadSceneFile(active.file());
    Log::error("the active scene \"" + active.name() + "\" was not loaded from a file and cannot be reloaded");
    return false;
}

void SceneManager::readAhead(const std::filesystem::path& file) {
    // The empty path is passed only to discard an earlier read-ahead. This blocks until that read
    // has ended, so at most one is held at a time.
    takeReadAhead({});
    ReadAhead ahead{file, std::make_unique<SceneFileReader>(dataDir_), {}};
    // The raw pointer stays good when the ReadAhead is moved into the member, since moving a
    // unique_ptr does not move the reader it owns.
    SceneFileReader* reader = ahead.reader.get();
    ahead.work = std::async(std::launch::async, [reader, file] { return reader->readScene(file); });
    readAhead_ = std::move(ahead);
}

bool SceneManager::readAheadReady() const {
    return readAhead_ && readAhead_->work.valid() &&
           readAhead_->work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<std::variant<SceneDescription, SceneError>> SceneManager::takeReadAhead(
    const std::filesystem::path& file) {
    if (!readAhead_) return std::nullopt;
    // The slot is emptied before get(), so it stays empty even if get() rethrows an exception from
    // the loader thread. get() blocks until the read ends, also when the result turns out to be
    // for another file.
    ReadAhead ahead = std::move(*readAhead_);
    readAhead_.reset();
    auto read = ahead.work.get();
    // Paths are compared as written, not resolved on disk: "./a.json" does not match "a.json", and
    // the caller then reads the file again.
    if (ahead.file != file) return std::nullopt;
    return read;
}

bool SceneManager::loadNow(const std::string& name, int buildIndex, const std::filesystem::path& file) {
    auto ahead = takeReadAhead(file);
    auto read = ahead ? std::move(*ahead) : SceneFileReader(dataDir_).readScene(file);
    if (auto* error = std::get_if<SceneError>(&read)) {
        Log::error("scene \"" + name + "\" not loaded: " + error->text());
        return false;
    }
    auto& description = std::get<SceneDescription>(read);
    // Scenes of the build take the name they are listed under; a loose file (index -1) keeps the
    // name in its description.
    if (buildIndex >= 0) description.name = name;
    auto built = SceneBuilder::build(description, buildIndex);
    if (auto* error = std::get_if<SceneError>(&built)) {
        Log::error("scene \"" + name + "\" not loaded: " + error->text());
        return false;
    }
    auto scene = std::move(std::get<std::unique_ptr<Scene>>(built));
    scene->setFile(file.string());
    Engine& engine = Engine::current();
    // The current scene must survive until the frame ends, so the new one waits for afterRender. A
    // second load in the same frame replaces the waiting scene, so the last one wins. True
    // therefore means built, not yet switched.
    if (engine.inFrame())
        pendingSwitch_ = std::move(scene);
    else
        engine.switchScene(std::move(scene));
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(const std::string& name, bool allowSwitch) {
    return startLoad(name, buildList_.indexOf(name), buildList_.fileOf(name), allowSwitch);
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex, bool allowSwitch) {
    auto name = buildList_.nameAt(buildIndex);
    if (!name) {
        auto load = std::make_shared<SceneLoad>();
        load->target_ = "#" + formatNumber(buildIndex);
        fail(*load, "no scene at build index " + formatNumber(buildIndex));
        return load;
    }
    return startLoad(*name, buildIndex, buildList_.fileOf(*name), allowSwitch);
}

// Starts the loader thread and queues the load. A name outside the build list arrives as index -1
// and comes back already failed; it never enters loads_, so only the caller holds it.
std::shared_ptr<SceneLoad> SceneManager::startLoad(const std::string& name, int buildIndex,
                                                   std::filesystem::path file, bool allowSwitch) {
    auto load = std::make_shared<SceneLoad>();
    load->target_ = name;
    load->buildIndex_ = buildIndex;
    load->file_ = file.string();
    load->allowSwitch_ = allowSwitch;
    if (buildIndex < 0) {
        fail(*load, "scene \"" + name + "\" is not in the build list");
        return load;
    }
    load->reader_ = std::make_unique<SceneFileReader>(dataDir_);
    SceneFileReader* reader = load->reader_.get();
    load->work_ = std::async(std::launch::async, [reader, file] { return reader->readScene(file); });
    loads_.push_back(load);
    return load;
}

void SceneManager::fail(SceneLoad& load, const std::string& message) {
    load.failed_ = true;
    load.done_ = true;
    load.error_ = message;
    Log::error(message);
}

// Moves each load from reading to read. Loads that already have a description are skipped, as they
// only wait for their turn in afterRender.
void SceneManager::frameStart() {
    for (auto& load : loads_) {
        if (load->done_ || load->description_ || !load->work_.valid()) continue;
        if (fixedLoadFrames_ > 0) {
            // With 3 fixed frames, the first frame start gives progress 0.3 and the second 0.6.
            // The third waits for the thread and takes the result, after which progress() reports
            // 0.9.
            int waited = ++load->framesWaited_;
            if (waited < fixedLoadFrames_) {
                load->polled_ = 0.9f * static_cast<float>(waited) / static_cast<float>(fixedLoadFrames_);
                continue;
            }
            load->work_.wait();
        } else {
            // The cap keeps a load that is still being read below the 0.9 that stands for a
            // finished read.
            load->polled_ = std::min(load->reader_->progress(), 0.89f);
            if (load->work_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        }
        // get() can be called once per future; the description or the done flag set below keeps
        // this load from coming here again.
        auto result = load->work_.get();
        load->reader_.reset();  // the prefab files' JSON is no longer needed
        if (auto* error = std::get_if<SceneError>(&result))
            fail(*load, "scene \"" + load->target_ + "\" not loaded: " + error->text());
        else
            load->description_ = std::move(std::get<SceneDescription>(result));
    }
    // Drops the loads that failed above. Erasing inside the loop would invalidate its iterators.
    std::erase_if(loads_, [](const auto& l) { return l->done_; });
}

// Needs description_ to be set. The description is freed as soon as the build ends, whether or not
// it succeeded, and done_ is set on both outcomes so that callers polling the load see it end.
bool SceneManager::finishLoad(SceneLoad& load) {
    load.description_->name = load.target_;
    auto built = SceneBuilder::build(*load.description_, load.buildIndex_);
    load.description_.reset();
    if (auto* error = std::get_if<SceneError>(&built)) {
        fail(load, "scene \"" + load.target_ + "\" not loaded: " + error->text());
        return false;
    }
    auto scene = std::move(std::get<std::unique_ptr<Scene>>(built));
    scene->setFile(load.file_);
    Engine::current().switchScene(std::move(scene));
    load.done_ = true;
    return true;
}

// A waiting synchronous scene goes first and ends the call, so a background load that is ready
// switches on a later frame.
void SceneManager::afterRender() {
    if (pendingSwitch_) {
        Engine::current().switchScene(std::move(pendingSwitch_));
        return;
    }
    // Loads switch in the order they were started, one per frame.
    if (loads_.empty()) return;
    // Only the front load is looked at: while it is unread or its switch is held, later loads wait
    // behind it even if they are ready.
    SceneLoad& first = *loads_.front();
    if (first.description_ && first.allowSwitch_) {
        finishLoad(first);
        // Removed whatever finishLoad returned, so a scene that fails to build does not block
        // those behind it.
        loads_.pop_front();
    }
}

// Reads with a reader of its own, on the calling thread, so loads in progress are not disturbed.
// The tree is placed at the parent's path plus "/Prefab", or at "/Prefab" without a parent.
Object* SceneManager::instantiatePrefab(const std::string& prefabPath, Object* parent) {
    SceneFileReader reader(dataDir_);
    std::string placed = (parent ? parent->path() : std::string()) + "/";
    auto read = reader.readPrefab(prefabPath, placed + "Prefab");
    if (auto* error = std::get_if<SceneError>(&read)) {
        Log::error("prefab \"" + prefabPath + "\" not placed: " + error->text());
        return nullptr;
    }
    auto& description = std::get<ObjectDescription>(read);
    auto built = SceneBuilder::buildObject(description);
    if (auto* error = std::get_if<SceneError>(&built)) {
        Log::error("prefab \"" + prefabPath + "\" not placed: " + error->text());
        return nullptr;
    }
    auto object = std::move(std::get<std::unique_ptr<Object>>(built));
    // Taken before ownership moves to the engine; the caller gets a pointer it must not delete.
    Object* raw = object.get();
    Engine::current().addLive(std::move(object), parent);
    return raw;
}

}  // namespace engine
