#pragma once
// The desktop build's analytics service: each design event is appended to
// "analytics.log" in the persistent data folder as one line,
// "2024-05-01T12:00:00.123Z<TAB>NAME" (UTC wall-clock time).
#include <string>

#include "platform/services/AnalyticsService.h"

namespace engine {

class LocalAnalytics : public AnalyticsService {
  public:
    static constexpr const char* fileName = "analytics.log";

    // Writes into `folder`; empty: Paths::persistentDir() at each event.
    explicit LocalAnalytics(std::string folder = {});
    // Appends the event with the current time; throws std::runtime_error when the file cannot be
    // written.
    void designEvent(const std::string& name) override;
    // The file the events go to.
    std::string logPath() const;

  private:
    std::string folder_;
};

}  // namespace engine
