#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

TweenSystem* Tween::system() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<TweenSystem>() : nullptr;
}

TweenId Tween::start(Object* object, TweenProperty property, bool from, const TweenSpec& spec) {
    if (!object) {
        Log::error("tween: no object to tween");
        return 0;
    }
    TweenSystem* tweens = system();
    if (!tweens) {
        Log::error(object->path() + ": no tween system runs; the tween is dropped");
        return 0;
    }
    return tweens->start(*object, property, from, spec);
}

TweenId Tween::scaleTo(Object* object, const TweenSpec& spec) {
    return start(object, TweenProperty::Scale, false, spec);
}
TweenId Tween::scaleFrom(Object* object, const TweenSpec& spec) {
    return start(object, TweenProperty::Scale, true, spec);
}
TweenId Tween::punchScale(Object* object, const TweenSpec& spec) {
    TweenSpec punch = spec;
    punch.ease = EaseType::Punch;
    return start(object, TweenProperty::Scale, false, punch);
}
TweenId Tween::moveTo(Object* object, const TweenSpec& spec) {
    return start(object, TweenProperty::Position, false, spec);
}
TweenId Tween::moveFrom(Object* object, const TweenSpec& spec) {
    return start(object, TweenProperty::Position, true, spec);
}
TweenId Tween::rotateTo(Object* object, const TweenSpec& spec) {
    return start(object, TweenProperty::Rotation, false, spec);
}
TweenId Tween::rotateFrom(Object* object, const TweenSpec& spec) {
    return start(object, TweenProperty::Rotation, true, spec);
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
