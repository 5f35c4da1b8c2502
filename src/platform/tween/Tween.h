#pragma once
// Starting and stopping tweens: timed changes of an object's scale, position
// or rotation with the properties of TweenOptions (time, delay, ease, loop,
// local, real time, completion call). The engine's TweenSystem runs them;
// docs/tweens.md has the rules.
//
//   engine::Tween::scaleFrom(panel, {.x = 0, .y = 0, .time = 0.3f,
//                                    .ease = engine::EaseType::OutBack, .local = true,
//                                    .realTime = true, .completionCall = "sound_"});
//
// Each call returns the tween's id (0, with an error line, when the object is
// null or no TweenSystem runs).
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

class Tween {
  public:
    // Scales from the current scale to the options' per-axis targets.
    static TweenId scaleTo(Object* object, const TweenOptions& options);
    // Sets the given axes of the scale at once and returns to the scale the object had.
    static TweenId scaleFrom(Object* object, const TweenOptions& options);
    // Scales toward the targets and shakes back to the current scale (the punch curve, whatever
    // options.ease says).
    static TweenId punchScale(Object* object, const TweenOptions& options);
    // Moves from the current position to the per-axis targets, in metres.
    static TweenId moveTo(Object* object, const TweenOptions& options);
    // Jumps to the given axes of the position and returns to where the object was.
    static TweenId moveFrom(Object* object, const TweenOptions& options);
    // Turns to the per-axis Euler angles (degrees), each axis the short way round.
    static TweenId rotateTo(Object* object, const TweenOptions& options);
    // Jumps to the given Euler angles and turns back to the current rotation.
    static TweenId rotateFrom(Object* object, const TweenOptions& options);

    // Ends a tween where it stands, without its completion call.
    static void stop(TweenId id);
    // Ends every tween of the object, without completion calls.
    static void stopAll(Object* object);
    // Whether the tween is still waiting or running.
    static bool isRunning(TweenId id);

  private:
    static TweenId start(Object* object, TweenProperty property, bool from, const TweenOptions& options);
    static TweenSystem* system();
};

}  // namespace engine
