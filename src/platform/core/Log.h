#pragma once
// The engine log: info and error lines to stderr, an optional file (or stdout)
// and an in-memory capture that tests read. Numbers in log text follow
// formatNumber (docs/number-format.md).
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include <cstdio>

namespace engine {

enum class LogLevel { Info, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    // The longest entry kept whole (bytes); a longer one is cut with a note.
    static constexpr size_t kMaxEntry = 16384;

    // Control characters in TEXT but the tab are written escaped (\n, \r, \x1b),
    // so one entry is always one line.
    // Writes an info line.
    static void info(std::string_view text);
    // Writes an error line.
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Sends lines to FILE as well ("-" is stdout); empty closes. False when the file cannot open.
    static bool setFile(const std::string& path);
    // Turns the stderr copy on or off (on by default).
    static void setStderr(bool on);

    // Starts keeping every entry in memory (cleared on each call).
    static void startCapture();
    static void stopCapture();
    // Entries kept since startCapture, from the `from`-th on (0: all).
    static std::vector<LogEntry> captured(size_t from = 0);
    // How many entries are kept.
    static size_t capturedCount();
    // Captured lines as "[info] TEXT" / "[error] TEXT", one per line.
    static std::string capturedText();
    // Number of error entries written since start-up.
    static long errorCount();

    static std::string formatLine(const LogEntry& entry);
};

}  // namespace engine
