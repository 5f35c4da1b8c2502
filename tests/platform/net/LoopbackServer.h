#pragma once
// An HTTP server on 127.0.0.1 for the web request tests, on its own thread,
// with a few fixed routes:
//   /text            "hello busline" as text/plain
//   /binary          every byte value 0..255, four times
//   /bytes?n=N       N bytes with a Content-Length;  /chunked?n=N  the same, chunked
//   /status?code=C   status C with the body "status page"
//   /slow            sends nothing until the server stops (at most 10 s)
//   /redirect?to=U   302 to U
#include <httplib.h>

#include "support/ClosedPort.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpClient.h"

namespace nettest {

class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    int port() const { return port_; }

  private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

using testsupport::ClosedPort;

// Polls until the request is done; false after maxPolls polls (about 2 ms apart).
bool pollUntilDone(engine::HttpClient& client, const engine::WebRequest& request,
                   int maxPolls = 5000);
// Polls until the client has nothing left; false after maxPolls polls.
bool pollUntilIdle(engine::HttpClient& client, int maxPolls = 5000);

std::vector<std::uint8_t> binaryBody();
// Error lines captured since Log::startCapture.
std::vector<std::string> errorLines();

}  // namespace nettest
