/*
 * Forwards static calls to the TweenSystem of the current engine, which is looked up anew on each
 * call, so nothing is cached here that could outlive an engine. The scale, move and rotate calls
 * differ only in the property and the `from` flag they hand to the private start. Starting without
 * a system logs an error, while stopping and querying without one quietly do nothing.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

TweenSystem* Tween::system() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<TweenSystem>() : nullptr;
}

// The null test has to come first, because the second error line asks the object for its path.
// TweenSystem numbers its tweens from 1, so 0 cannot be mistaken for a real id.
TweenId Tween::start(Object* object, TweenProperty property, bool from, const TweenOptions& options) {
    if (!object) {
        Log::error("tween: no object to tween");
        return 0;
    }
    TweenSystem* tweens = system();
    if (!tweens) {
        Log::error(object->path() + ": no tween system runs; the tween is dropped");
        return 0;
    }
    return tweens->start(*object, property, from, options);
}

TweenId Tween::scaleTo(Object* object, const TweenOptions& options) {
    return start(object, TweenProperty::Scale, false, options);
}
TweenId Tween::scaleFrom(Object* object, const TweenOptions& options) {
    return start(object, TweenProperty::Scale, true, options);
}
// Works on a copy, since the caller's options are const. With a scale of 1 and a target of 1.2,
// the first swing peaks at 1.2 and the tween ends back on 1.
TweenId Tween::punchScale(Object* object, const TweenOptions& options) {
    TweenOptions punch = options;
    punch.ease = EaseType::Punch;
    return start(object, TweenProperty::Scale, false, punch);
}
TweenId Tween::moveTo(Object* object, const TweenOptions& options) {
    return start(object, TweenProperty::Position, false, options);
}
TweenId Tween::moveFrom(Object* object, const TweenOptions& options) {
    return start(object, TweenProperty::Position, true, options);
}
TweenId Tween::rotateTo(Object* object, const TweenOptions& options) {
    return start(object, TweenProperty::Rotation, false, options);
}
TweenId Tween::rotateFrom(Object* object, const TweenOptions& options) {
    return start(object, TweenProperty::Rotation, true, options);
}

void Tween::stop(TweenId id) {
    if (TweenSystem* tweens = system()) tweens->stop(id);
}

void Tween::stopAll(Object* object) {
    if (TweenSystem* tweens = system(); tweens && object) tweens->stopAll(*object);
}

bool Tween::isRunning(TweenId id) {
    TweenSystem* tweens = system();
    return tweens && tweens->isRunning(id);
}

}  // namespace engine
