#pragma once
// Design events for the analytics service (engine::Services::analytics()).
// Blanks in an event name become "_"; a failure to send is logged and never
// reaches the caller.
#include <string>

class CustomAnalytics {
  public:
    // Sends name (blanks as "_") as an event without parameters and logs
    // "Analytics: NAME"; on failure logs "Analytics: Error in Analytics: MESSAGE" instead.
    static void logDesignEvent(const std::string& name);
};
