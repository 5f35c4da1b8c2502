/*
 * Ranks a load's state into one number: done first, then read, then the last polled value.
 */
#include "platform/scene/SceneLoad.h"

#include <algorithm>

namespace engine {

float SceneLoad::progress() const {
    if (done_) return 1.f;
    if (description_) return 0.9f;
    return polled_;
}

}  // namespace engine
