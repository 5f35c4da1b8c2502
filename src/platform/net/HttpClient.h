#pragma once
// HTTP GET of text or bytes, polled once per frame. Transfers run inside
// libcurl's multi interface; poll() advances them without waiting and
// finishes the requests whose answer is complete. Only http and https
// addresses go to the network (redirects included); certificates are checked
// against the system's CA bundle. "file:" addresses are read from disk, and
// only inside the streaming-assets folder (Paths::streamingDir). Every refusal
// is an error line in the log and a failed request. Usable on its own: a test
// makes one and calls poll() in a loop. Main thread only. See docs/network.md.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/RequestOptions.h"
#include "platform/net/WebRequest.h"

namespace engine {

class HttpClient {
  public:
    // Limits used unless a setter or RequestOptions says otherwise.
    static constexpr std::chrono::milliseconds defaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds defaultTotalTimeout{30'000};
    static constexpr std::size_t defaultMaxBodyBytes = 4 * 1024 * 1024;

    // A client with the default limits; a libcurl that fails to start is one error
    // line, and every later request then fails.
    HttpClient();
    // Pending requests end as failed with "request cancelled"; their onDone is not called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of url. Never blocks and never returns null; the request finishes
    // in a later poll(), also when it is refused at once (bad scheme, file outside
    // the streaming folder).
    std::shared_ptr<WebRequest> get(const std::string& url, RequestOptions options = {});
    // Advances every transfer without waiting and finishes the completed requests
    // (calling their onDone). Call once per frame.
    void poll();
    // True while some request has not finished yet.
    bool busy() const;

    // Time allowed to connect, for requests started from now on; 0 or less = the default.
    void setConnectTimeout(std::chrono::milliseconds timeout);
    // Time allowed for a whole transfer, for requests started from now on; 0 or less = the default.
    void setTotalTimeout(std::chrono::milliseconds timeout);
    // Largest body accepted, in bytes; larger answers fail. 0 = the default.
    void setMaxBodyBytes(std::size_t bytes);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
