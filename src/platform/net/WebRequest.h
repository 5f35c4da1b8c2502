#pragma once
// One HTTP GET (or streaming-folder file read) and its outcome. HttpClient
// creates it, fills it in from poll() on the main thread, and marks it done
// exactly once; routines wait on it as an AsyncOperation. After it is done
// nothing in it changes again.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"

namespace engine {

class WebRequest : public AsyncOperation {
  public:
    // A request for url that has not finished.
    explicit WebRequest(std::string url);

    // The address as it was asked for.
    const std::string& url() const { return url_; }
    // True once the request has finished, successfully or not.
    bool isDone() const override { return done_; }
    // 0..1 share of the body received (0 while the size is unknown); 1 once done.
    float progress() const override { return done_ ? 1.f : progress_; }
    // True when done with an error.
    bool failed() const { return done_ && !error_.empty(); }
    // Why the request failed ("404 Not Found", a transfer error, a refusal); empty on success.
    const std::string& error() const { return error_; }
    // HTTP status of the last response; 0 when there was none (file read, no connection).
    long status() const { return status_; }
    // The response body (kept for HTTP error statuses, empty after other failures).
    const std::vector<std::uint8_t>& bytes() const { return body_; }
    // The response body as text (bytes as they came, no decoding).
    std::string text() const { return std::string(body_.begin(), body_.end()); }

    // Finishes the request with this outcome (the client calls it; tests use it to
    // fake an answer). Returns false, changing nothing, when already done.
    bool finish(long status, std::vector<std::uint8_t> body, std::string error);
    // Records transfer progress, clamped below 1 until done.
    void setProgress(float share);

  private:
    std::string url_;
    bool done_ = false;
    float progress_ = 0.f;
    long status_ = 0;
    std::vector<std::uint8_t> body_;
    std::string error_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace engine
