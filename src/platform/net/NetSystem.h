#pragma once
// The engine's HTTP client, polled once at the start of every frame so that
// routines waiting on a request see it finish.
#include "platform/core/System.h"
#include "platform/net/HttpClient.h"

namespace engine {

class NetSystem : public System {
public:
    // The running engine's client; aborts when the engine has no NetSystem.
    static HttpClient& http();

    HttpClient& client() { return client_; }
    void frameStart() override { client_.poll(); }

private:
    HttpClient client_;
};

}  // namespace engine
