#pragma once
// What the last configuration document and setConfig said about this game:
// its name, bundle version and the number of promoted games of the last
// "IDs" element. Process-wide.
#include <string>

namespace ArvestaAdSdk {

class AdIDs {
  public:
    static inline std::string AppName;
    static inline std::string AppBundleID;
    static inline int NativePopupCount = 0;
};

}  // namespace ArvestaAdSdk
