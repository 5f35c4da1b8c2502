#pragma once
// The analytics service: events without parameters, by name. A failure to
// send throws an exception whose message says why.
#include <string>

namespace engine {

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Sends a design event; throws when it cannot be sent.
    virtual void designEvent(const std::string& name) = 0;
};

}  // namespace engine
