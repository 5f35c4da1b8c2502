#include "level/FlameAnimation.h"

BUSLINE_COMPONENT(FlameAnimation)

void FlameAnimation::describe(engine::TypeBuilder<FlameAnimation>& t) {
    t.field("flame1", &FlameAnimation::flame1);
    t.field("flame2", &FlameAnimation::flame2);
    t.field("flame3", &FlameAnimation::flame3);
    t.field("flame4", &FlameAnimation::flame4);
    t.field("Flame", &FlameAnimation::Flame);
    t.field("time", &FlameAnimation::time);
}

// A routine ends when its object is switched off, so the cycle starts again
// at every activation (a HUD control that is hidden and shown keeps its flames).
void FlameAnimation::onActivate() {
    time = 0.03f;
    stopRoutine("cycle");
    startRoutine(cycle(), "cycle");
}

engine::Routine FlameAnimation::cycle() {
    for (;;) {
        for (const engine::SpriteRef* picture : {&flame1, &flame2, &flame3, &flame4}) {
            co_await engine::waitSeconds(time);
            if (Flame) {
                Flame->setEnabled(true);
                Flame->setSprite(*picture);
            }
        }
        co_await engine::waitSeconds(time);
        if (Flame) Flame->setEnabled(false);
    }
}
