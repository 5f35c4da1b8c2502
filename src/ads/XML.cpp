/*
 * Maps a document kind to a fixed name, with "Local" for a value outside the enumeration.
 */
#include "ads/XML.h"

namespace ArvestaAdSdk {

const char* xmlTypeName(XML type) {
    switch (type) {
        case XML::Local:
            return "Local";
        case XML::Global:
            return "Global";
        case XML::AGlobal:
            return "AGlobal";
    }
    return "Local";
}

}  // namespace ArvestaAdSdk
