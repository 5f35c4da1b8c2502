#pragma once
// Which platform the game runs as (phone or desktop, set by --platform) and
// the platform queries that depend on it. Code paths for both platforms exist
// on every build, so each can be run and tested on the desktop.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PlatformKind { Desktop, Phone };

class Platform {
  public:
    // The platform the game runs as; Desktop unless set.
    static PlatformKind kind();
    // Sets the platform the game runs as (--platform).
    static void setKind(PlatformKind kind);
    // True when the game runs as the phone.
    static bool isPhone() { return kind() == PlatformKind::Phone; }

    // "phone" or "desktop" (exact, lower case) as a kind; none for anything else.
    static std::optional<PlatformKind> parseKind(std::string_view text);
    // "phone" or "desktop".
    static const char* name(PlatformKind kind);

    // The phone's own query: is the package with this id installed.
    using PackageQuery = std::function<bool(const std::string& packageId)>;
    // Installs the phone's package query (the phone build, or a test); empty removes it.
    static void setPackageQuery(PackageQuery query);
    // Whether a package is installed: false on other platforms than the phone, and on
    // the phone when no query is installed, the id is empty, or the query throws.
    static bool isPackageInstalled(const std::string& packageId);
};

}  // namespace engine
