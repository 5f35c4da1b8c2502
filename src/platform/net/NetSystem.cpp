/*
 * Finds the running engine's NetSystem and aborts without one, so http() can return a reference
 * instead of a pointer.
 */
#include "platform/net/NetSystem.h"

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

HttpClient& NetSystem::http() {
    auto* net = Engine::current().system<NetSystem>();
    if (!net) {
        Log::error("no network system is running");
        std::abort();
    }
    return net->client();
}

}  // namespace engine
