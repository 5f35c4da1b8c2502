/*
 * Reads an XML configuration document and spreads its values over AdIDs, AGameUtils and the
 * promoted-game lists. setConfig checks the network and starts the fetch; init takes the received
 * text, decrypts it and passes it through setDataObj, ParseJson, getIDs and readIDs.
 * temp_parsingxml enters at ParseJson and skips the checks of setDataObj. Quillonlocal::xmltype
 * steers the chain: it selects the address to fetch and the attributes required, and readIDs moves
 * it on to the next type.
 */
#include "ads/QuillonAds.h"

#include <charconv>
#include <map>
#include <random>
#include <stdexcept>

#include "ads/AGameUtils.h"
#include "ads/AdIDs.h"
#include "ads/NetworkHandler.h"
#include "ads/Quillonlocal.h"
#include "ads/StringCipher.h"
#include "ads/UtilsSdk.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/files/Platform.h"

namespace ArvestaAdSdk {
namespace {

using engine::Log;

// Only narrows the view, so the result points into the caller's text and must not outlive it. Text
// made of spaces alone becomes empty.
std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal count with optional surrounding spaces and sign; anything else
// (and a count no array can have) fails the extraction.
int parseCount(std::string_view value) {
    std::string_view text = trimmed(value);
    // std::from_chars accepts a minus sign but no plus, so the plus is removed here: " +12 "
    // becomes "12".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // std::from_chars stops at the first unusable character without an error, so the end is
    // compared too: "12a" yields 12 but leaves "a", and throws.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("NativePopupCount \"" + std::string(value) + "\" is not a number");
    // The count sizes arrpackages, and a negative one would turn into a huge size_t there.
    if (count < 0 || count > QuillonAds::maxNativePopupCount)
        throw std::runtime_error("NativePopupCount " + engine::formatNumber(count) +
                                 " is out of range");
    return count;
}

// The number i of an attribute named "Package" + i (i written without leading zeros); 0 otherwise.
int packageNumber(std::string_view name) {
    constexpr std::string_view prefix = "Package";
    if (!name.starts_with(prefix)) return 0;
    std::string_view digits = name.substr(prefix.size());
    // Demanding 1 to 9 as the first digit gives each number a single spelling: "Package7" is 7,
    // while "Package07", "Package0" and "Package" are 0.
    if (digits.empty() || digits.front() < '1' || digits.front() > '9') return 0;
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Trailing characters and numbers too large for int also end as 0, which the caller ignores.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return number;
}

std::string requiredAttribute(const pugi::xml_node& ids, const char* name) {
    pugi::xml_attribute attribute = ids.attribute(name);
    // Only a missing attribute throws; one that is present but empty returns an empty string.
    if (!attribute) throw std::runtime_error(std::string("IDs element without \"") + name + "\"");
    return attribute.value();
}

void logBanner(XML type) {
    switch (type) {
        case XML::AGlobal:
            Log::error("]]]]]]]]]]]]]]]]]]]]]]]]]   AACCOOUUNNTT ]]]]]]]]]]]]]]]]]]]]]]]]]]");
            break;
        case XML::Local:
            Log::error("]]]]]]]]]]]]]]]]]]]]]]]]]]LLLOOOCCCAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]");
            break;
        case XML::Global:
            Log::error("]]]]]]]]]]]]]]]]]]]]]]]]]]GGGLLLOOOBBBAAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]");
            break;
    }
}

}  // namespace

void QuillonAds::setConfig(bool debugMode, const std::string& mpackageName,
                           const std::string& AppName, const std::string& AppBundleVersion,
                           const std::shared_ptr<NetworkHandler>& networkHandObj,
                           int screen_Orientation) {
    Current_ScreenOrientation = screen_Orientation;
    Log::info("HVT SDK::" + Arvesta_SDK_Version);
    // Checked again on each call, so a later call with a connection lifts the halt. While it is
    // set, init and setDataObj do nothing.
    HaltEverything = !UtilsSdk::isInternetConnected();
    UtilsSdk::isDebugOn = debugMode;
    if (HaltEverything) {
        // The counter is 1 when no document arrived, 2 when init received one, and 0 again once an
        // AGlobal document is finished.
        isadIDS_loadcounter = 1;
        Log::info("HVT SDK::Internet not Available. Dont Expect any ads.");
        return;
    }
    // The address must be chosen before Package, which sends the request at once.
    networkHandObj->seturl();
    packageName = mpackageName;
    networkHandObj->Package(mpackageName);
    AdIDs::AppName = AppName;
    AdIDs::AppBundleID = AppBundleVersion;
}

void QuillonAds::init(const std::optional<std::string>& data) {
    if (HaltEverything) return;
    if (data) {
        // Set before parsing, because readIDs moves on from an AGlobal document only when the
        // counter is not 0.
        isadIDS_loadcounter = 2;
        setDataObj(StringCipher::Decrypt(*data, AGameUtils::Cipher_Passwords()));
    } else {
        isadIDS_loadcounter = 1;
    }
    Log::error(engine::formatNumber(isadIDS_loadcounter));
}

void QuillonAds::setDataObj(const std::string& obj) {
    // A Global document is accepted each time and replaces the earlier data. For the other types a
    // call is ignored while isDataRead is set.
    if (Quillonlocal::xmltype == XML::Global) isDataRead = false;
    if (HaltEverything) return;
    Log::error("Setting Data for Parsing.");
    if (isDataRead) {
        Log::error("Data Already Set..:");
        return;
    }
    dataObj = obj;
    isDataRead = true;
    Log::error("isadIDS_loadcounter  " + engine::formatNumber(isadIDS_loadcounter));
    ParseJson();
    Log::error("Successfully Read::::");
}

// Leaves isDataRead alone, so a document parsed this way does not block a later setDataObj.
void QuillonAds::temp_parsingxml(const std::string& obj) {
    dataObj = obj;
    ParseJson();
}

// Parses dataObj as XML into a fresh document, which replaces the kept one only if it is well
// formed and has a single root. Otherwise getIDs works on the document kept before, or throws when
// there is none.
void QuillonAds::ParseJson() {
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result parsed = document->load_buffer(dataObj.data(), dataObj.size(),
                                                          pugi::parse_default, pugi::encoding_utf8);
    // pugixml accepts several top-level elements, so they are counted here; comments and
    // declarations do not count.
    int roots = 0;
    for (const pugi::xml_node& node : document->children())
        if (node.type() == pugi::node_element) ++roots;
    if (!parsed) {
        Log::error(std::string(parsed.description()) + " (at byte " +
                   engine::formatNumber(static_cast<long long>(parsed.offset)) + ")");
    } else if (roots != 1) {
        Log::error("More than one root element");
    } else {
        // xmlObj is only a handle into the document, so xmlDocument must own it for as long as the
        // handle is used. The move frees the previous document, and the next line replaces the
        // handle that pointed into it.
        xmlDocument = std::move(document);
        xmlObj = xmlDocument->document_element();
    }
    getIDs();
}

void QuillonAds::getIDs() {
    logBanner(Quillonlocal::xmltype);
    if (!xmlObj) throw std::runtime_error("no configuration document has been read");
    // readIDs can change xmltype, so a second IDs element is read under the new type.
    for (const pugi::xml_node& ids : xmlObj.children("IDs")) readIDs(ids);
}

void QuillonAds::readIDs(const pugi::xml_node& ids) {
    Log::info("NativeGameLinkPopupList    - - - - -XML AGlobal - - - - - - ");
    pugi::xml_attribute countAttribute = ids.attribute("NativePopupCount");
    AdIDs::NativePopupCount = countAttribute ? parseCount(countAttribute.value()) : 0;
    Log::info("AdIDs.NativePopupCount = " + engine::formatNumber(AdIDs::NativePopupCount));
    // Gives each number up to the count an empty slot first. With a count of 3 and an invalid
    // Package2, slot 1 stays empty and Package3 still lands in slot 2.
    arrpackages.assign(static_cast<size_t>(AdIDs::NativePopupCount), std::string());
    readPromotedGames(ids, AdIDs::NativePopupCount);

    // Copied because xmltype changes below, while the tests need the type this document was read
    // as.
    const XML type = Quillonlocal::xmltype;
    if (type == XML::Local || type == XML::Global) {
        AGameUtils::MORE_APPS_DN = requiredAttribute(ids, "DN");
        // UR and AUR are the addresses seturl uses for the next fetch; an AGlobal document leaves
        // them unchanged.
        UR = requiredAttribute(ids, "UR");
        AUR = requiredAttribute(ids, "AUR");
    }
    if (type == XML::Global) Log::error("Globalxml type complete");

    // Local leads to AGlobal. After init has set the counter to 2, AGlobal leads to Global and the
    // counter returns to 0. Global stays Global.
    if (type == XML::Local) {
        Log::error("XML Type Changed Local to AGlobal");
        Quillonlocal::xmltype = XML::AGlobal;
    } else if (type == XML::AGlobal && isadIDS_loadcounter != 0) {
        Quillonlocal::xmltype = XML::Global;
        isadIDS_loadcounter = 0;
        quillonAdsSdk_initialized = false;
        Log::error("Acount type complete");
    }
}

void QuillonAds::readPromotedGames(const pugi::xml_node& ids, int count) {
    // "Package1" ... "Package" + count, in number order; the first of a repeated name counts.
    std::map<int, std::string> packages;
    for (const pugi::xml_attribute& attribute : ids.attributes()) {
        int number = packageNumber(attribute.name());
        // Numbers above the count have no slot in arrpackages: with a count of 3, Package4 is
        // ignored.
        if (number >= 1 && number <= count) packages.try_emplace(number, attribute.value());
    }
    const bool phone = engine::Platform::isPhone();
    if (phone)
        arlist.clear();
    else
        Log::error("Else Android AdIcon");
    for (const auto& [number, address] : packages) {
        GUR = address;
        std::optional<std::string> name = phone ? GetProductName(GUR) : packageIdOf(GUR);
        if (!name) continue;
        // The id names the icon file and the store link later: outside input.
        if (!AGameUtils::isValidPackageId(*name)) {
            Log::error("Promoted game skipped: \"" + *name + "\" in \"" + GUR +
                       "\" is not a valid package id");
            continue;
        }
        // Stored before the installed check, so arrpackages holds the valid games whether
        // installed or not, while arlist gets only those not installed.
        arrpackages[static_cast<size_t>(number - 1)] = GUR;
        if (phone && !isapppresent(*name)) arlist.push_back(GUR);
    }
}

std::optional<std::string> QuillonAds::GetProductName(const std::string& getstringname) {
    Log::error("getstringname     " + getstringname);
    return packageIdOf(getstringname);
}

std::optional<std::string> QuillonAds::packageIdOf(std::string_view address) {
    // Both characters are needed somewhere in the address, but the dot may sit in an earlier
    // segment: "a.b/c" passes here and fails below, because "c" has no dot.
    if (address.find('/') == std::string_view::npos || address.find('.') == std::string_view::npos)
        return std::nullopt;
    std::string_view segment = address.substr(address.rfind('/') + 1);
    size_t dot = segment.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // Cuts at the last dot, since ids contain dots themselves: "a/b.c.png" has the last segment
    // "b.c.png" and gives "b.c". Whether the id is valid is left to the caller.
    return std::string(segment.substr(0, dot));
}

bool QuillonAds::isapppresent(const std::string& appname) {
    if (!engine::Platform::isPhone()) return false;
    return engine::Platform::isPackageInstalled(appname);
}

std::string QuillonAds::getaddsurlpackage() {
    // Without this return, size() - 1 would wrap around to the largest size_t.
    if (arrpackages.empty()) return {};
    // Static, so it is seeded once and later calls continue the same sequence.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, arrpackages.size() - 1);
    // The draw covers the empty slots of skipped games too, so the result can be empty even when
    // the list is not.
    return arrpackages[pick(random)];
}

// Returns the parsed data and flags to their starting values. Quillonlocal::xmltype is not
// touched, so the next document is read under the current type.
void QuillonAds::resetState() {
    dataObj.clear();
    isDataRead = false;
    // The handle is dropped before the document it points into is freed.
    xmlObj = pugi::xml_node();
    xmlDocument.reset();
    packageName.clear();
    UR.clear();
    AUR.clear();
    GUR.clear();
    arlist.clear();
    arrpackages.clear();
    Current_ScreenOrientation = ScreenOrientation_Landscape;
    isadIDS_loadcounter = 0;
    quillonAdsSdk_initialized = false;
    HaltEverything = false;
    AdIDs::AppName.clear();
    AdIDs::AppBundleID.clear();
    AdIDs::NativePopupCount = 0;
    AGameUtils::MORE_APPS_DN.clear();
    UtilsSdk::isDebugOn = false;
}

}  // namespace ArvestaAdSdk
