/*
 * Sends each log entry to stderr, a file or stdout, and an optional in-memory capture. All of them
 * receive the same escaped text, produced once in write. One mutex guards the shared sinks and
 * capture, while the error count is a separate atomic that can be read without it.
 */
#include "platform/core/Log.h"

#include <atomic>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool fileIsStdout = false;
    bool toStderr = true;
    bool capturing = false;
    std::vector<LogEntry> capture;
};
// Built on first use, so logging also works from the constructors of other static objects.
LogState& state() {
    static LogState s;
    return s;
}
std::atomic<long> errors{0};

// One entry is one line that says what it is: control characters in it but
// the tab (a newline in a logged value would start a forged second line) are escaped,
// and an entry longer than Log::kMaxEntry is cut with a note of how much.
std::string entryText(std::string_view text) {
    std::string out;
    size_t cut = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The limit is tested against the escaped output before each byte, so a final \x escape
        // can overrun it by three. The note counts input bytes: plain text ten bytes over the
        // limit reports 10.
        if (out.size() >= Log::kMaxEntry) {
            cut = text.size() - i;
            break;
        }
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable; the unsigned type stops
        // them from comparing as negative.
        if ((c >= 0x20 && c != 0x7f) || c == '\t') {
            out += static_cast<char>(c);  // a tab cannot start a line
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            static const char digits[] = "0123456789abcdef";
            out += "\\x";
            // One hex digit per half byte: 0x1b gives \x1b.
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    if (cut > 0) out += " [... " + std::to_string(cut) + " more bytes cut]";
    return out;
}
}  // namespace

std::string Log::formatLine(const LogEntry& entry) {
    return (entry.level == LogLevel::Info ? "[info] " : "[error] ") + entry.text;
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) ++errors;
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    LogEntry entry{level, entryText(text)};
    std::string line = formatLine(entry);
    line += '\n';
    // Skipped while the file is stdout, so a terminal showing both streams does not get every line
    // twice.
    if (s.toStderr && !(s.fileIsStdout && s.file)) fputs(line.c_str(), stderr);
    if (s.file) {
        fputs(line.c_str(), s.file);
        fflush(s.file);
    }
    if (s.capturing) s.capture.push_back(std::move(entry));
}

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // stdout is not opened here, so it must not be closed here.
    if (s.file && !s.fileIsStdout) fclose(s.file);
    s.file = nullptr;
    s.fileIsStdout = false;
    if (path.empty()) return true;
    if (path == "-") {
        s.file = stdout;
        s.fileIsStdout = true;
        return true;
    }
    // Truncates an existing file. If opening fails, the previous file is already closed and file
    // output stays off.
    s.file = fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::setStderr(bool on) {
    std::lock_guard lock(state().mutex);
    state().toStderr = on;
}

void Log::startCapture() {
    std::lock_guard lock(state().mutex);
    state().capturing = true;
    state().capture.clear();
}

// Keeps the entries, so they can be read until the next startCapture clears them.
void Log::stopCapture() {
    std::lock_guard lock(state().mutex);
    state().capturing = false;
}

std::vector<LogEntry> Log::captured(size_t from) {
    std::lock_guard lock(state().mutex);
    const auto& all = state().capture;
    if (from >= all.size()) return {};
    return std::vector<LogEntry>(all.begin() + static_cast<long>(from), all.end());
}

size_t Log::capturedCount() {
    std::lock_guard lock(state().mutex);
    return state().capture.size();
}

std::string Log::capturedText() {
    std::string out;
    // captured takes the lock itself; holding it here as well would deadlock, as std::mutex is not
    // recursive.
    for (const LogEntry& e : captured()) out += formatLine(e) + "\n";
    return out;
}

long Log::errorCount() { return errors.load(); }

}  // namespace engine
