#include "platform/render/RenderWorld.h"

namespace engine {

RenderWorld& RenderWorld::current() {
    static RenderWorld world;
    return world;
}

}  // namespace engine
