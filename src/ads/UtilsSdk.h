#pragma once
// Small helpers of the ad layer: a debug log that is quiet unless debug mode
// is on, and the network reachability question.
#include <string_view>

namespace ArvestaAdSdk {

class UtilsSdk {
  public:
    static inline bool isDebugOn = false;

    // Writes msg to the engine log (info) only while isDebugOn is set.
    static void Log(std::string_view msg);
    // True when the platform reports the network as reachable.
    static bool isInternetConnected();
};

}  // namespace ArvestaAdSdk
