/*
 * Steps the autopilot and the engine in turn, one fixed frame at a time, and reads the level's
 * outcome before each step. Every way out of the loop goes through one closure that fills in the
 * result and saves the recording, so a failed run leaves its inputs on disk too.
 */
#include "autopilot/AutopilotRun.h"

#include <cmath>

#include "autopilot/Autopilot.h"
#include "level/GameplayScript.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Time.h"
#include "platform/runtime/Runtime.h"

namespace {
bool shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }
}  // namespace

// The order of the tests decides: a failed dialog outranks a completed game, and a spent clock
// counts only in a game that has started and is not complete.
std::string AutopilotRun::levelState() {
    GameplayScript* level = GameplayScript::instance.get();
    if (!level) return "";
    if (shown(level->GameFailDialog)) return "failed";
    // The flag alone is not a win. Until one of the two dialogs shows, the state stays empty and
    // the callers keep running frames, which carries them through a delayed ending.
    if (GameplayScript::isGameComplete && (shown(level->GameCompleteDialog) || shown(level->rate_us))) return "won";
    if (GameplayScript::isGameStarted && !GameplayScript::isGameComplete && level->currentTime <= 0) return "out of time";
    return "";
}

AutopilotResult AutopilotRun::run(engine::Runtime& runtime, double seconds, const std::filesystem::path& record) {
    InputRecording recording;
    Autopilot pilot(record.empty() ? nullptr : &recording);
    AutopilotResult result;
    double start = engine::Time::gameTime();
    // The frame cap ends a run whose game time crawls or stands still. For 10 seconds it allows
    // 3000 frames, where 600 are enough at full speed.
    long long maxFrames = static_cast<long long>(seconds * 300);
    auto finish = [&](bool won, std::string message) {
        result.won = won;
        result.message = std::move(message);
        result.gameSeconds = engine::Time::gameTime() - start;
        // A recording that cannot be written turns even a win into a failure, and its message
        // replaces the earlier one.
        if (!record.empty() && !recording.save(record)) {
            result.won = false;
            result.message = "cannot write " + record.string();
        }
        return result;
    };
    auto where = [&] {
        return " after " + engine::formatNumber(std::round((engine::Time::gameTime() - start) * 10) / 10) +
               " s of game time (" + std::to_string(result.frames) + " frames): " + pilot.status();
    };
    for (;;) {
        if (runtime.engine().hasQuit()) return finish(false, "the game quit" + where());
        // The state is read before the limits are tested, so a win reached in the last allowed
        // frame still counts.
        std::string state = levelState();
        if (state == "won") return finish(true, "won" + where());
        if (state == "failed") return finish(false, "the level-failed dialog opened" + where());
        if (state == "out of time") return finish(false, "the level's time ran out" + where());
        // A hair below, so that the frames that add up to SECONDS are enough.
        if (engine::Time::gameTime() - start >= seconds - 1e-9 || result.frames >= maxFrames)
            return finish(false, "no win" + where());
        // The inputs must be given before the frame that is to use them runs. The count of
        // finished frames doubles as the number of the coming one, starting at 0.
        pilot.step(result.frames);
        runtime.runFrames(1, frameTime);
        ++result.frames;
    }
}
