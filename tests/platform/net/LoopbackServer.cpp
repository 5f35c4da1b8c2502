/*
 * Serves fixed HTTP routes on loopback from a background thread, and supplies the helpers that
 * poll a client and filter the captured log. The constructor registers the routes, binds a port
 * and only then starts the listening thread, so the address is known as soon as the object exists.
 * Handlers run on the server's threads, which is why the stop flag they share with the destructor
 * is atomic.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Log.h"

namespace nettest {

LoopbackServer::LoopbackServer() {
    // A proxy from the environment must not take loopback requests.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    // Limits how long an idle kept-alive connection occupies a server thread to one second.
    server_.set_keep_alive_timeout(1);
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello busline", "text/plain");
    });
    server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
        std::vector<std::uint8_t> body = binaryBody();
        res.set_content(std::string(body.begin(), body.end()), "application/octet-stream");
    });
    server_.Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    });
    server_.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
        // The provider below is called repeatedly after this handler has returned, so the
        // remaining count lives on the heap and is shared with the lambda. For n=1000 the calls
        // send 700, then 300, and the third one ends the body.
        auto left = std::make_shared<std::size_t>(std::stoul(req.get_param_value("n")));
        res.set_chunked_content_provider("text/plain",
                                         [left](std::size_t, httplib::DataSink& sink) {
                                             if (*left == 0) {
                                                 sink.done();
                                                 return true;
                                             }
                                             std::size_t piece = std::min<std::size_t>(*left, 700);
                                             std::string data(piece, 'y');
                                             *left -= piece;
                                             return sink.write(data.data(), data.size());
                                         });
    });
    server_.Get("/status", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.get_param_value("code"));
        res.set_content("status page", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Sleeps in short steps so that the handler notices the stop flag within about 5 ms
        // instead of sitting out the full 10 s.
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("late", "text/plain");
    });
    server_.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(req.get_param_value("to"), 302);
    });
    // The system picks a free port, so parallel test runs do not collide.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("loopback server: cannot bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits for the thread to report that it is running, for at most 1000 sleeps of 2 ms, about
    // two seconds.
    for (int i = 0; i < 1000 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// The order matters: the flag first releases a waiting /slow handler, then stop() ends the
// listening loop, and join() waits for the thread. Destroying a thread that is still joinable
// would end the program.
LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// A request that is already done returns true without a poll, and there is no sleep after the poll
// that finishes it.
bool pollUntilDone(engine::HttpClient& client, const engine::WebRequest& request, int maxPolls) {
    for (int i = 0; i < maxPolls && !request.isDone(); ++i) {
        client.poll();
        if (!request.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.isDone();
}

// Watches the client instead of one request, so requests started by callbacks during the polling
// are waited for too.
bool pollUntilIdle(engine::HttpClient& client, int maxPolls) {
    for (int i = 0; i < maxPolls && client.busy(); ++i) {
        client.poll();
        if (client.busy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !client.busy();
}

// 1024 bytes. The NULs and the values above 127 expose code that treats a body as a C string or as
// text.
std::vector<std::uint8_t> binaryBody() {
    std::vector<std::uint8_t> body;
    for (int round = 0; round < 4; ++round)
        for (int value = 0; value < 256; ++value) body.push_back(static_cast<std::uint8_t>(value));
    return body;
}

std::vector<std::string> errorLines() {
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : engine::Log::captured())
        if (entry.level == engine::LogLevel::Error) lines.push_back(entry.text);
    return lines;
}

}  // namespace nettest
