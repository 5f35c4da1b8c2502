/*
 * Sends design events to the analytics service and turns a missing service or a failed send into
 * an error line in the log.
 */
#include "ads/CustomAnalytics.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"

void CustomAnalytics::logDesignEvent(const std::string& name) {
    std::string event = name;
    // "level 1 won" goes out as "level_1_won".
    std::replace(event.begin(), event.end(), ' ', '_');
    try {
        engine::AnalyticsService* analytics = engine::Services::analytics();
        // Thrown so that a missing service takes the same logging path as a failed send.
        if (!analytics) throw std::runtime_error("no analytics service");
        analytics->designEvent(event);
        engine::Log::info("Analytics: " + event);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Analytics: Error in Analytics: ") + e.what());
    }
}
