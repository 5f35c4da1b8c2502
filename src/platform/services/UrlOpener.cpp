/*
 * Turns a requested address into one the browser may be given and starts the desktop opener with
 * it. open() first passes the address through browserAddress(), which refuses other schemes and
 * rewrites market links, and then uses either the installed spawn function or spawnProcess(). That
 * function and the launching switch are shared by the whole process behind one mutex.
 */
#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// The mutex guards both other fields; an empty spawn means spawnProcess() is used.
struct Launcher {
    std::mutex mutex;
    UrlOpener::Spawn spawn;
    bool launching = true;
};

Launcher& launcher() {
    static Launcher l;
    return l;
}

std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool hasControlCharacters(const std::string& text) {
    // With a signed char, bytes from 0x80 up would be negative and count as control characters; as
    // unsigned they pass, so UTF-8 text is not refused here.
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Escapes what may not stand in a query as it is (spaces, quotes, non-ASCII...).
std::string encodeQuery(const std::string& query) {
    // The percent sign is not listed, so escapes already present survive: "a%20b" stays as it is,
    // and "a b" becomes the same text.
    static const std::string unsafe = " \"<>\\^`{|}";
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : query) {
        if (c >= 0x80 || unsafe.find(static_cast<char>(c)) != std::string::npos) {
            out += '%';
            // The high four bits come first, then the low four: a space, 0x20, gives "%20", and
            // the byte 0xC3 gives "%C3".
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// market://PAGE?QUERY -> the Google Play web page of PAGE.
std::optional<std::string> marketPage(const std::string& rest) {
    static const std::pair<const char*, const char*> pages[] = {
        {"details", "https://play.google.com/store/apps/details?"},
        {"search", "https://play.google.com/store/search?"},
        {"dev", "https://play.google.com/store/apps/dev?"},
    };
    size_t question = rest.find('?');
    // A query is required, so both "details" and "details?" give nothing.
    if (question == std::string::npos || question + 1 == rest.size()) return std::nullopt;
    std::string page = rest.substr(0, question);
    // The page name must match exactly, including case. For "details?id=X" the page is "details",
    // and "id=X" is appended to its address.
    for (const auto& [name, address] : pages)
        if (page == name) return address + encodeQuery(rest.substr(question + 1));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> UrlOpener::browserAddress(const std::string& url) {
    if (hasControlCharacters(url)) return std::nullopt;
    size_t separator = url.find("://");
    // The 3 is the length of "://"; an address with nothing after it is refused.
    if (separator == std::string::npos || separator + 3 == url.size()) return std::nullopt;
    // Only this copy of the scheme is lowered for comparison, so "HTTPS" is accepted and the
    // address is returned as written.
    std::string scheme = lower(url.substr(0, separator));
    if (scheme == "http" || scheme == "https") return url;
    if (scheme == "market") return marketPage(url.substr(separator + 3));
    return std::nullopt;
}

bool UrlOpener::open(const std::string& url) {
    std::optional<std::string> address = browserAddress(url);
    if (!address) {
        Log::error("URL not opened: \"" + url + "\" is not an http, https or market link");
        return false;
    }
    Spawn spawn;
    {
        // The lock covers only reading the switch and copying the function. The spawn then runs
        // unlocked, so it may call setSpawn() or setLaunching() without a deadlock.
        std::lock_guard lock(launcher().mutex);
        if (!launcher().launching) {
            Log::info("headless: not opening " + *address);
            // A headless run answers true, so callers follow the same path as after a real start.
            return true;
        }
        spawn = launcher().spawn;
    }
    std::vector<std::string> argv = {opener, *address};
    bool started = spawn ? spawn(argv) : spawnProcess(argv);
    if (!started) {
        Log::error(std::string("URL not opened: ") + opener + " could not start for " + *address);
        return false;
    }
    Log::info("opening " + *address);
    return true;
}

void UrlOpener::setSpawn(Spawn spawn) {
    std::lock_guard lock(launcher().mutex);
    launcher().spawn = std::move(spawn);
}

void UrlOpener::setLaunching(bool on) {
    std::lock_guard lock(launcher().mutex);
    launcher().launching = on;
}

bool UrlOpener::spawnProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // The pointers refer to the strings in argv, which must stay unchanged until the spawn call
    // returns. The closing null marks the end of the list, as posix_spawnp requires.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns an error number directly, so anything but 0 means there is no child to
    // wait for.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener hands the address to the browser and exits; reap it without blocking the game.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace engine
