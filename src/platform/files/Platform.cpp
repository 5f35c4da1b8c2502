/*
 * Keeps the platform the game runs as in an atomic and the package query behind a mutex, both
 * shared by the whole process. isPackageInstalled() ties them together: it asks the query only
 * when the kind is the phone.
 */
#include "platform/files/Platform.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {

std::atomic<PlatformKind> currentKind{PlatformKind::Desktop};

struct Query {
    std::mutex mutex;
    Platform::PackageQuery packageQuery;
};

Query& query() {
    static Query q;
    return q;
}

}  // namespace

PlatformKind Platform::kind() {
    return currentKind.load();
}

void Platform::setKind(PlatformKind kind) {
    currentKind = kind;
}

std::optional<PlatformKind> Platform::parseKind(std::string_view text) {
    if (text == "phone") return PlatformKind::Phone;
    if (text == "desktop") return PlatformKind::Desktop;
    return std::nullopt;
}

const char* Platform::name(PlatformKind kind) {
    return kind == PlatformKind::Phone ? "phone" : "desktop";
}

void Platform::setPackageQuery(PackageQuery packageQuery) {
    std::lock_guard lock(query().mutex);
    query().packageQuery = std::move(packageQuery);
}

bool Platform::isPackageInstalled(const std::string& packageId) {
    if (!isPhone() || packageId.empty()) return false;
    PackageQuery ask;
    {
        std::lock_guard lock(query().mutex);
        // The query is copied under the lock and called after it is released, so a slow query
        // blocks no one and one that calls setPackageQuery() does not deadlock.
        ask = query().packageQuery;
    }
    if (!ask) return false;
    try {
        return ask(packageId);
    } catch (...) {
        // The phone reports a missing package by failing the query.
        return false;
    }
}

}  // namespace engine
