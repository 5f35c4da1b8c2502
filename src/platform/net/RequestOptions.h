#pragma once
// Per-request choices for HttpClient::get. Zero values mean "the client's own
// setting".
#include <chrono>
#include <cstddef>
#include <functional>

namespace engine {

class WebRequest;

struct RequestOptions {
    // Limit on the whole transfer; 0 uses the client's total time-out.
    std::chrono::milliseconds totalTimeout{0};
    // Largest body accepted, in bytes; 0 uses the client's cap.
    std::size_t maxBodyBytes = 0;
    // Called once, from HttpClient::poll, when the request finishes (not when the
    // client is destroyed first). An exception from it is logged and dropped.
    std::function<void(const WebRequest&)> onDone;
};

}  // namespace engine
