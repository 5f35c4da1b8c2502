#pragma once
// Helpers of the ad tests: an HTTP server on 127.0.0.1 serving the
// configuration documents a test puts on it (some only when released, to
// play a slow server), a port that refuses connections, and a fixture base
// that gives every test a fresh ad state.
#include <httplib.h>

#include "support/ClosedPort.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace adstest {

class AdServer {
  public:
    AdServer();
    ~AdServer();
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;

    // Answers GET path with status and body.
    void serve(const std::string& path, const std::string& body, int status = 200);
    // As serve, but holds every answer until release() (or the server stops).
    void serveSlowly(const std::string& path, const std::string& body);
    // Lets the held answers go.
    void release();
    // How many requests for path arrived so far.
    int requests(const std::string& path) const;

  private:
    struct Route {
        std::string body;
        int status = 200;
        bool slow = false;
    };
    httplib::Server server_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> requests_;
    int port_ = 0;
};

using testsupport::ClosedPort;

// Puts the ad layer, the platform choices and the folders back to how a
// fresh process starts (network forced reachable, desktop, screen sleep allowed).
void resetAdState();

}  // namespace adstest
