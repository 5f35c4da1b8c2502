/*
 * Passes debug messages to the engine log behind a shared switch and forwards the reachability
 * question to the platform.
 */
#include "ads/UtilsSdk.h"

#include "platform/core/Log.h"
#include "platform/net/Reachability.h"

namespace ArvestaAdSdk {

void UtilsSdk::Log(std::string_view msg) {
    if (isDebugOn) engine::Log::info(msg);
}

bool UtilsSdk::isInternetConnected() {
    return engine::Reachability::isReachable();
}

}  // namespace ArvestaAdSdk
