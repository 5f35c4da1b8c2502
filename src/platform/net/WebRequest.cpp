/*
 * Holds a request's outcome, which finish() stores once; after that a second finish() or a late
 * progress report changes nothing.
 */
#include "platform/net/WebRequest.h"

#include <algorithm>

namespace engine {

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

bool WebRequest::finish(long status, std::vector<std::uint8_t> body, std::string error) {
    if (done_) return false;
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
    done_ = true;
    return true;
}

void WebRequest::setProgress(float share) {
    if (done_) return;
    progress_ = std::clamp(share, 0.f, 0.99f);
}

}  // namespace engine
