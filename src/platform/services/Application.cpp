/*
 * Passes quitting on to the running engine; without one, a quit is logged and dropped and
 * quitRequested answers false.
 */
#include "platform/services/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

void Application::quit() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        Log::error("quit ignored: no engine is running");
        return;
    }
    engine->requestQuit();
}

bool Application::quitRequested() {
    Engine* engine = Engine::currentOrNull();
    return engine && engine->quitRequested();
}

}  // namespace engine
