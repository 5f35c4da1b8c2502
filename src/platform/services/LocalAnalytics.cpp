/*
 * Appends one timestamped line per design event to a log file, opening and closing the file within
 * each call, so no handle stays open between events.
 */
#include "platform/services/LocalAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include "platform/files/Paths.h"

namespace engine {
namespace {

std::string utcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // A time_t holds whole seconds, so the milliseconds come from the same clock reading; a second
    // reading could already lie in the next second.
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::string folder) : folder_(std::move(folder)) {}

std::string LocalAnalytics::logPath() const {
    return (folder_.empty() ? Paths::persistentDir() : folder_) + "/" + fileName;
}

void LocalAnalytics::designEvent(const std::string& name) {
    const std::string path = logPath();
    // Append mode keeps earlier events and creates a missing file, but not a missing folder, which
    // ends in the throw below.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << utcNow() << '\t' << name << '\n';
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace engine
