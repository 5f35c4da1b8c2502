/*
 * Answers whether a network seems usable, either from a forced mode or by walking the system's
 * interface list until one entry qualifies. The forced mode is the only shared state and is
 * atomic, so it may be set and read from different threads. Nothing is sent: a true answer in Auto
 * means that an address is configured, not that a server responds.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

std::atomic<ReachabilityMode> forcedMode{ReachabilityMode::Auto};

// Link-local addresses appear on every interface that is up, with or without a network.
bool isRoutable(const sockaddr& address) {
    if (address.sa_family == AF_INET) {
        sockaddr_in ipv4;
        std::memcpy(&ipv4, &address, sizeof ipv4);
        std::uint32_t host = ntohl(ipv4.sin_addr.s_addr);
        return (host >> 16) != 0xA9FE && host != 0;  // 169.254.0.0/16, 0.0.0.0
    }
    if (address.sa_family == AF_INET6) {
        sockaddr_in6 ipv6;
        std::memcpy(&ipv6, &address, sizeof ipv6);
        const std::uint8_t* bytes = ipv6.sin6_addr.s6_addr;
        bool linkLocal = bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80;  // fe80::/10
        return !linkLocal && !IN6_IS_ADDR_LOOPBACK(&ipv6.sin6_addr) &&
               !IN6_IS_ADDR_UNSPECIFIED(&ipv6.sin6_addr);
    }
    return false;  // link-layer (AF_PACKET) entries carry no network address
}

}  // namespace

bool Reachability::isReachable() {
    switch (forcedMode.load()) {
        case ReachabilityMode::On:
            return true;
        case ReachabilityMode::Off:
            return false;
        case ReachabilityMode::Auto:
            break;
    }
    return hasNetworkInterface();
}

void Reachability::setMode(ReachabilityMode mode) {
    forcedMode = mode;
}

ReachabilityMode Reachability::mode() {
    return forcedMode.load();
}

std::optional<ReachabilityMode> Reachability::parseMode(std::string_view text) {
    if (text == "on") return ReachabilityMode::On;
    if (text == "off") return ReachabilityMode::Off;
    if (text == "auto") return ReachabilityMode::Auto;
    return std::nullopt;
}

bool Reachability::hasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next)
        found = countsAsNetwork(*entry);
    // The loop ends through its condition instead of a return, so the list is freed after a match
    // too.
    freeifaddrs(list);
    return found;
}

bool Reachability::countsAsNetwork(const ifaddrs& entry) {
    unsigned flags = entry.ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) return false;
    // ifa_addr may be null for an interface that has no address.
    return entry.ifa_addr && isRoutable(*entry.ifa_addr);
}

}  // namespace engine
