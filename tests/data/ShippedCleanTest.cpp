// Everything the game ships loads without an error: every scene (the build
// list first, then any other scene file), every level as the game chooses it,
// and every prefab where a scene places it; a prefab that builds alone (it
// binds nothing of a scene) is also placed alone in an empty world. A prefab,
// list or level file that no scene places must build alone, or it is dead
// data nothing checks. Every line each load logs is read: an error line
// fails unless the game's own rules log it (the allow-list below), and so
// does any line that calls itself a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "ShippedData.h"
#include "platform/core/Engine.h"
#include "support/TestWorld.h"

namespace {

using testsupport::ShippedData;
using testsupport::TestWorld;

// Error lines the game logs by its rules while shipped data plays: where
// (the start of a check's name; empty: anywhere), a piece of the line, and the
// behaviour that logs it.
struct Allowed {
    const char* where;
    const char* text;
    const char* behaviour;
    // The whole line, not a piece of it.
    bool exact = false;
    // Logged only once a file read of the boot loader has finished, which
    // takes a number of frames that depends on the machine: not required.
    bool mayBeAbsent = false;
};
// The boot loader of the consent scene reads the shipped local document and,
// with no network in the tests, ends its download step with the counter 1;
// the ad configuration logs each of these steps at error level.
const std::vector<Allowed> kAllowed = {
    {"Consent", "LLLOOOCCCAALLLL", "QuillonAds: the local document is parsed"},
    {"Consent", "XML Type Changed Local to AGlobal", "QuillonAds: the next document is the account one"},
    {"Consent", "Else Android AdIcon", "QuillonAds: the promoted list off the phone"},
    {"Consent", "1", "QuillonAds.setConfig: the download counter without a network", true, true},
};

// Long enough for the start hooks, the objective briefing (0.25 s) and the
// first physics steps of the bus on its start pose.
constexpr int kFrames = 90;
constexpr double kFrameTime = 1.0 / 60;

class ShippedLog {
public:
    // The lines logged so far in check `what` that are not allowed; marks the allowed ones used.
    std::vector<std::string> unexpected(const std::string& what) {
        std::vector<std::string> out;
        for (const engine::LogEntry& entry : engine::Log::captured()) {
            std::string lower = entry.text;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            if (lower.find("warning") != std::string::npos) {
                out.push_back(engine::Log::formatLine(entry));
                continue;
            }
            if (entry.level != engine::LogLevel::Error) continue;
            bool allowed = false;
            for (size_t i = 0; i < kAllowed.size(); ++i) {
                if (what.rfind(kAllowed[i].where, 0) != 0) continue;
                if (kAllowed[i].exact ? entry.text != kAllowed[i].text
                                      : entry.text.find(kAllowed[i].text) == std::string::npos)
                    continue;
                used_[i] = allowed = true;
            }
            if (!allowed) out.push_back(engine::Log::formatLine(entry));
        }
        return out;
    }
    bool used(size_t i) const { return used_[i]; }

private:
    std::vector<bool> used_ = std::vector<bool>(kAllowed.size(), false);
};

bool isList(const std::filesystem::path& file) {
    std::ifstream in(file);
    in >> std::ws;
    return in.peek() == '[';
}

TEST(data, shipped_clean) {
    const auto data = testsupport::sourceData();
    ShippedData shipped(data);
    for (const std::string& error : shipped.readErrors()) ADD_FAILURE() << error;
    ShippedLog log;
    // Runs `load` in a fresh world, plays a little and reports every line not allowed.
    auto play = [&](const std::string& what, const std::function<bool(TestWorld&)>& load) {
        TestWorld world;
        bool loaded = load(world);
        if (loaded) world.frames(kFrames, kFrameTime);
        for (const std::string& line : log.unexpected(what)) ADD_FAILURE() << what << ": " << line;
        return loaded;
    };

    ASSERT_FALSE(shipped.scenes().empty());
    for (const auto& scene : shipped.scenes()) {
        std::string what = scene.name.empty() ? scene.file.filename().string() : scene.name;
        EXPECT_TRUE(play(what, [&](TestWorld& w) {
            return scene.name.empty() ? w.scenes().loadSceneFile(scene.file) : w.scenes().loadScene(scene.name);
        })) << what;
    }

    for (const auto& level : shipped.levels()) {
        bool active = false;
        EXPECT_TRUE(play(level.name(), [&](TestWorld& w) {
            ShippedData::choose(level);
            if (!w.scenes().loadScene(level.scene)) return false;
            w.frames(1, kFrameTime);
            engine::Object* content = w.engine().findPath(level.content);
            active = content && content->activeInHierarchy();
            return true;
        })) << level.name();
        EXPECT_TRUE(active) << level.name() << ": its content is not active once chosen";
    }

    for (const std::string& prefab : shipped.filesUnder("prefabs")) {
        bool placed = shipped.placedFiles().count(prefab) > 0;
        if (isList(data / prefab)) {
            EXPECT_TRUE(placed) << prefab << ": a list no scene places";
            continue;
        }
        // Alone: in an empty world, where nothing of a scene exists to bind to.
        TestWorld world;
        engine::Object* object = world.scenes().instantiatePrefab(prefab);
        if (!object && placed) continue;  // it binds its scene's objects: checked in place
        world.frames(kFrames, kFrameTime);
        const std::string what = prefab + " alone";
        for (const std::string& line : log.unexpected(what)) ADD_FAILURE() << what << ": " << line;
        EXPECT_TRUE(object) << prefab << ": placed by no scene and does not build alone";
    }

    for (const std::string& level : shipped.filesUnder("levels"))
        EXPECT_TRUE(shipped.placedFiles().count(level)) << level << ": no scene places it";

    for (size_t i = 0; i < kAllowed.size(); ++i)
        EXPECT_TRUE(log.used(i) || kAllowed[i].mayBeAbsent) << "allowed \"" << kAllowed[i].text << "\" (" << kAllowed[i].behaviour
                                 << ") is logged nowhere any more: remove it";
}

}  // namespace
