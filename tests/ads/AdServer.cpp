/*
 * Runs an HTTP server on its own thread and answers from a route table that the tests fill while
 * it is running. One mutex guards the routes, the counts and the gate that slow routes wait at.
 * The constructor binds the port before it starts the thread, so url() has a real port from then
 * on.
 */
#include "AdServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "ads/QuillonAds.h"
#include "ads/Quillonlocal.h"
#include "platform/core/Screen.h"
#include "platform/files/Paths.h"
#include "platform/files/Platform.h"
#include "platform/net/Reachability.h"

namespace adstest {

AdServer::AdServer() {
    // A proxy from the environment must not take loopback requests.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    server_.set_keep_alive_timeout(1);
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        // Counted before the lookup and any wait, so 404s and held requests are included.
        ++requests_[req.path];
        auto it = routes_.find(req.path);
        if (it == routes_.end()) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
            return;
        }
        // A copy, because the wait below gives up the mutex and serve() may replace the entry
        // meanwhile.
        Route route = it->second;
        // After 20 s the answer goes out even without a release().
        if (route.slow)
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
        res.status = route.status;
        res.set_content(route.body, "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("ad server: cannot bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 1000 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

AdServer::~AdServer() {
    // Open the gate first, or a held handler could delay the shutdown for up to 20 s.
    release();
    server_.stop();
    thread_.join();
}

std::string AdServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void AdServer::serve(const std::string& path, const std::string& body, int status) {
    std::lock_guard lock(mutex_);
    routes_[path] = Route{body, status, false};
}

void AdServer::serveSlowly(const std::string& path, const std::string& body) {
    std::lock_guard lock(mutex_);
    routes_[path] = Route{body, 200, true};
}

// The gate never closes again: slow routes asked for later answer at once.
void AdServer::release() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    released_.notify_all();
}

int AdServer::requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

void resetAdState() {
    ArvestaAdSdk::QuillonAds::resetState();
    Quillonlocal::resetState();
    engine::Platform::setKind(engine::PlatformKind::Desktop);
    engine::Platform::setPackageQuery({});
    engine::Reachability::setMode(engine::ReachabilityMode::On);
    engine::Screen::setSleepAllowed(true);
}

}  // namespace adstest
