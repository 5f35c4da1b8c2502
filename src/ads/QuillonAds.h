#pragma once
// The publisher's configuration layer: turns a decrypted configuration
// document (XML) into process-wide state — the promoted games for the
// cross-promotion icons, the publisher name for the store search, and the
// addresses of the account and global documents that refine the
// configuration at start. The kind of document being read is
// Quillonlocal::xmltype. Everything here is static and lives for the
// process; resetState() puts it back (tests, the adconfig tool).
//
// Documents: the root element may have any name; its direct children named
// "IDs" are read in order (docs/ad-configuration.md lists the attributes).
// A failing extraction (a non-numeric "NativePopupCount", a missing "DN",
// "UR" or "AUR" in a Local or Global document, nothing parsed yet) throws
// std::runtime_error to the caller; what was stored before stays.
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ArvestaAdSdk {

class NetworkHandler;

class QuillonAds {
  public:
    static inline const std::string Arvesta_SDK_Version = "Version 1.10 Updated on 30/11/2019";
    // The decrypted document text last handed in.
    static inline std::string dataObj;
    // A downloaded document was already accepted.
    static inline bool isDataRead = false;
    // Root element of the last document parsed; empty (false) when none.
    static inline pugi::xml_node xmlObj;
    // The game's own package id, from setConfig.
    static inline std::string packageName;
    // Addresses of the global and the account document.
    static inline std::string UR;
    static inline std::string AUR;
    // The last package attribute value read.
    static inline std::string GUR;
    // Icon addresses of promoted games that are not installed (phone).
    static inline std::vector<std::string> arlist;
    // NativePopupCount entries per "IDs" element: entry i - 1 holds the icon
    // address of attribute "Package" + i when it names a valid package id,
    // else stays empty. The icons of other platforms than the phone read it.
    static inline std::vector<std::string> arrpackages;
    static inline const int ScreenOrientation_Landscape = 1;
    static inline const int ScreenOrientation_Portrait = 2;
    static inline int Current_ScreenOrientation = 1;
    // 0 nothing yet, 1 download failed or no network, 2 downloaded document received.
    static inline int isadIDS_loadcounter = 0;
    // Read before each download; reset to false when the account document is read.
    static inline bool quillonAdsSdk_initialized = false;
    // No network at setConfig: all further loading stops.
    static inline bool HaltEverything = false;

    // Most promoted games one "IDs" element may announce; a larger
    // NativePopupCount fails the extraction like a malformed one.
    static constexpr int maxNativePopupCount = 10000;

    // Starts the download of the document of the current type through
    // networkHandObj (which must be held by a shared_ptr); with no network it
    // records that (HaltEverything, counter 1) and sends nothing.
    static void setConfig(bool debugMode, const std::string& mpackageName,
                          const std::string& AppName, const std::string& AppBundleVersion,
                          const std::shared_ptr<NetworkHandler>& networkHandObj,
                          int screen_Orientation);
    // A download finished: with data (the encrypted document) it is decrypted
    // and accepted; without, the counter records the failure.
    static void init(const std::optional<std::string>& data);
    // Accepts a decrypted downloaded document, once per document type step.
    static void setDataObj(const std::string& obj);
    // Accepts the decrypted local document (no guard).
    static void temp_parsingxml(const std::string& obj);
    // Parses dataObj (a failure is logged and the previous document kept), then getIDs.
    static void ParseJson();
    // Reads the "IDs" elements of xmlObj; throws when the extraction fails.
    static void getIDs();
    // The package id in an icon address (logged first); none without a "/"
    // or a "." in the last segment.
    static std::optional<std::string> GetProductName(const std::string& getstringname);
    // Whether the package is installed (always false on other platforms than the phone).
    static bool isapppresent(const std::string& appname);
    // A random entry of arrpackages; empty when it has none.
    static std::string getaddsurlpackage();

    // The package id part of an icon address, as GetProductName but without
    // the log line: the last path segment cut before its last ".".
    static std::optional<std::string> packageIdOf(std::string_view address);
    // Back to the state at process start.
    static void resetState();

  private:
    static void readIDs(const pugi::xml_node& ids);
    static void readPromotedGames(const pugi::xml_node& ids, int count);
    static inline std::shared_ptr<pugi::xml_document> xmlDocument;
};

}  // namespace ArvestaAdSdk
