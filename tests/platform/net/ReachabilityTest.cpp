/*
 * Checks how the network state is decided: by a forced mode, by the words accepted for a mode, and
 * by the rule for a single interface entry. The interface tests build ifaddrs entries by hand, so
 * their results do not depend on the network of the machine that runs them.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/net/Reachability.h"

namespace {

using engine::Reachability;
using engine::ReachabilityMode;

TEST(Reachability, ForcedModesWinOverTheInterfaces) {
    Reachability::setMode(ReachabilityMode::Off);
    EXPECT_FALSE(Reachability::isReachable());
    Reachability::setMode(ReachabilityMode::On);
    EXPECT_TRUE(Reachability::isReachable());
    // The mode is static state, so it goes back to Auto for whatever runs later in the process.
    // What isReachable() returns there depends on the machine and is not checked.
    Reachability::setMode(ReachabilityMode::Auto);
    EXPECT_EQ(Reachability::mode(), ReachabilityMode::Auto);
}

// Words are matched exactly and with case, so "ON" is unknown. An unknown word gives nullopt
// instead of a default mode.
TEST(Reachability, ParsesTheCommandLineModes) {
    EXPECT_EQ(Reachability::parseMode("on"), ReachabilityMode::On);
    EXPECT_EQ(Reachability::parseMode("off"), ReachabilityMode::Off);
    EXPECT_EQ(Reachability::parseMode("auto"), ReachabilityMode::Auto);
    EXPECT_EQ(Reachability::parseMode("yes"), std::nullopt);
    EXPECT_EQ(Reachability::parseMode("ON"), std::nullopt);
    EXPECT_EQ(Reachability::parseMode(""), std::nullopt);
}

struct InterfaceCase {
    const char* name;
    unsigned flags;
    int family;  // 0: no address
    const char* address;
    bool counts;
    friend void PrintTo(const InterfaceCase& c, std::ostream* out) { *out << c.name; }
};

class ReachabilityInterfaceTest : public testing::TestWithParam<InterfaceCase> {};

TEST_P(ReachabilityInterfaceTest, CountsOnlyLiveInterfacesWithARoutableAddress) {
    const InterfaceCase& c = GetParam();
    // Zeroed, and large enough and suitably aligned for either address family. It must live until
    // the call below, because the entry just points to it.
    sockaddr_storage storage{};
    if (c.family == AF_INET) {
        auto* ipv4 = reinterpret_cast<sockaddr_in*>(&storage);
        ipv4->sin_family = AF_INET;
        // inet_pton returns 1 on success, so a mistyped address in the table stops the case here
        // instead of passing as "does not count".
        ASSERT_EQ(inet_pton(AF_INET, c.address, &ipv4->sin_addr), 1);
    } else if (c.family == AF_INET6) {
        auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&storage);
        ipv6->sin6_family = AF_INET6;
        ASSERT_EQ(inet_pton(AF_INET6, c.address, &ipv6->sin6_addr), 1);
    } else if (c.family == AF_PACKET) {
        storage.ss_family = AF_PACKET;
    }
    ifaddrs entry{};
    entry.ifa_name = const_cast<char*>("test0");
    entry.ifa_flags = c.flags;
    // Family 0 becomes a null address, which getifaddrs may also report for an interface without
    // one.
    entry.ifa_addr = c.family ? reinterpret_cast<sockaddr*>(&storage) : nullptr;
    EXPECT_EQ(Reachability::countsAsNetwork(entry), c.counts);
}

constexpr unsigned live = IFF_UP | IFF_RUNNING;

// An entry has to pass both the flags and the address. UpWithoutCarrier has IFF_UP without
// IFF_RUNNING and is refused although its address would do; Ipv4LinkLocal has both flags and is
// refused for its 169.254 address.
INSTANTIATE_TEST_SUITE_P(
    Entries, ReachabilityInterfaceTest,
    testing::Values(InterfaceCase{"Ipv4", live, AF_INET, "192.168.1.20", true},
                    InterfaceCase{"Ipv6Global", live, AF_INET6, "2001:db8::5", true},
                    InterfaceCase{"Loopback", live | IFF_LOOPBACK, AF_INET, "127.0.0.1", false},
                    InterfaceCase{"UpWithoutCarrier", IFF_UP, AF_INET, "10.0.0.2", false},
                    InterfaceCase{"Down", 0, AF_INET, "10.0.0.2", false},
                    InterfaceCase{"LinkLayerOnly", live, AF_PACKET, nullptr, false},
                    InterfaceCase{"Ipv6LinkLocal", live, AF_INET6, "fe80::1", false},
                    InterfaceCase{"Ipv4LinkLocal", live, AF_INET, "169.254.7.7", false},
                    InterfaceCase{"NoAddress", live, 0, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
