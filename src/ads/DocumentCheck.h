#pragma once
// Reads a decrypted configuration document exactly as the game does
// (QuillonAds::temp_parsingxml under the given document type, on the phone
// path, with the error log captured) and reports what the game would hold
// afterwards. Used by `adconfig check` and the document tests. It starts
// from a fresh ad state and leaves the ad state as the document made it.
#include <string>
#include <utility>
#include <vector>

#include "ads/XML.h"

class DocumentCheck {
  public:
    struct Report {
        ArvestaAdSdk::XML type = ArvestaAdSdk::XML::Local;  // the type it was read as
        int NativePopupCount = 0;
        std::vector<std::pair<std::string, std::string>> promoted;  // package id, icon address
        std::string DN, UR, AUR;
        std::vector<std::string> errorLines;  // as the log writes them: "[error] TEXT"
        bool extracted = false;               // the extraction succeeded
        std::string failure;                  // why it failed, when it did

        // "type: T", "NativePopupCount: N", "promoted: ID ADDRESS" per game,
        // "DN: ...", "UR: ...", "AUR: ...", then the error lines; one per line.
        std::string text() const;
    };

    // Reads plainText as a document of the given type. Nothing is installed
    // unless the platform's package query says so.
    static Report read(const std::string& plainText, ArvestaAdSdk::XML type);
};
