#include "platform/render/RenderWorld.h"

namespace engine {

RenderWorld& RenderWorld::current() {
    // Never destroyed: components may go during the process's exit.
    static RenderWorld* world = new RenderWorld;
    return *world;
}

}  // namespace engine
