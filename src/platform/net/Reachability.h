#pragma once
// Is the network reachable? On the desktop: some network interface other than
// loopback is up, running and has a routable address (IPv4 or IPv6, not
// link-local). The command line can force the answer (--reachability on|off|auto,
// --offline = off) to try the game's offline paths on a connected machine.
#include <optional>
#include <string_view>

struct ifaddrs;

namespace engine {

enum class ReachabilityMode { Auto, On, Off };

class Reachability {
  public:
    // True when the network counts as reachable: the forced answer, or the interfaces in Auto.
    static bool isReachable();
    // Forces the answer (On, Off) or goes back to asking the interfaces (Auto, the default).
    static void setMode(ReachabilityMode mode);
    // The mode set last; Auto by default.
    static ReachabilityMode mode();
    // "on", "off" or "auto" (exact, lower case) as a mode; none for anything else.
    static std::optional<ReachabilityMode> parseMode(std::string_view text);

    // True when some interface from getifaddrs counts (see below); false when the list fails.
    static bool hasNetworkInterface();
    // True for an entry that is up and running, not loopback, with a routable address.
    static bool countsAsNetwork(const ifaddrs& entry);
};

}  // namespace engine
