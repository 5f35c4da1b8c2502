#pragma once
// Opening an address in the system's browser or store: on this build the
// desktop opener, xdg-open, started directly (never through a shell) with the
// address as its one argument. Only http, https and market links open; a
// market link ("market://details?id=X", "market://search?q=pub:Y",
// "market://dev?id=Z") opens its Google Play web page. Anything else is
// refused with an error line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
  public:
    // Starts a program from an argument vector (argv[0] looked up on PATH),
    // without a shell; false when it cannot start.
    using Spawn = std::function<bool(const std::vector<std::string>& argv)>;

    // Opens the address; false and an error line when it is not an allowed
    // link or the opener cannot start.
    static bool open(const std::string& url);
    // The address given to the browser: http and https unchanged, market
    // links mapped to Google Play; none for anything that may not be opened.
    static std::optional<std::string> browserAddress(const std::string& url);

    // Replaces how the opener is started (tests); empty restores spawnProcess.
    static void setSpawn(Spawn spawn);
    // Off (headless runs): addresses are checked and logged, nothing starts.
    static void setLaunching(bool on);
    // posix_spawnp of argv with the process's environment; the child is
    // reaped in the background. False when it cannot start.
    static bool spawnProcess(const std::vector<std::string>& argv);

    // The desktop opener's program name.
    static constexpr const char* opener = "xdg-open";
};

}  // namespace engine
