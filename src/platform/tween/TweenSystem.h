#pragma once
// Runs every tween of the world once per frame, at the start of the frame,
// in scaled frame time or, for real-time tweens, in real frame time
// (docs/tweens.md). Behaviours start tweens through Tween (Tween.h); this
// system only holds and advances them.
//
// A tween keeps running while its object is inactive, so that the object
// reaches its end values and the completion call comes; it ends silently
// with its object's destruction. When a tween starts changing an axis, any
// other running tween of the same kind (scale, position or rotation) on that
// object gives up that axis.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/tween/TweenOptions.h"

namespace engine {

using TweenId = uint64_t;  // 0: no tween

enum class TweenProperty { Scale, Position, Rotation };

class TweenSystem : public System {
  public:
    // Adds a tween of `property` on `object`; `from` makes it jump to the
    // options' values at once and return to the current ones. Returns its id.
    TweenId start(Object& object, TweenProperty property, bool from, const TweenOptions& options);
    // Ends a tween where it stands, without its completion call; unknown ids are ignored.
    void stop(TweenId id);
    // Ends every tween of `object`, without completion calls.
    void stopAll(const Object& object);
    // Whether the tween is still waiting or running.
    bool isRunning(TweenId id) const;
    // Tweens waiting or running.
    size_t count() const;

    // Advances every tween by `scaledSeconds` or, for real-time ones,
    // `realSeconds`; the frame loop calls it through frameStart.
    void advance(float scaledSeconds, float realSeconds);

    void frameStart() override;

  private:
    struct Running {
        TweenId id = 0;
        Ref<Object> object;
        TweenProperty property = TweenProperty::Scale;
        bool from = false;
        unsigned axes = 0;  // bit 0 x, bit 1 y, bit 2 z
        glm::vec3 target{0.f};
        glm::vec3 startValue{0.f}, endValue{0.f};
        TweenOptions options;
        double delayLeft = 0;
        double elapsed = 0;
        bool started = false;  // the delay is over
        bool claimed = false;  // owns its axes (from its start, or at once for a from-tween)
        bool done = false;
    };

    void begin(Running& t);
    // Takes t's axes from the other claimed tweens of its kind on its object;
    // their end values on those axes go into `theirEnds`.
    void claimAxes(Running& t, glm::vec3* theirEnds);
    void apply(Running& t, double fraction);
    void finish(Running& t);
    glm::vec3 read(const Running& t) const;

    std::vector<Running> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace engine
