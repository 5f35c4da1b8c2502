/*
 * Runs a plain-text configuration document through the ad parser and gathers the outcome into a
 * report. The results are read from static state of QuillonAds, AdIDs and AGameUtils, so read
 * resets the ad state, parses, and then copies the values out. The platform kind and the log's
 * output are shared with the rest of the process too, which is why read switches them around the
 * parse.
 */
#include "ads/DocumentCheck.h"

#include <exception>

#include "ads/AGameUtils.h"
#include "ads/AdIDs.h"
#include "ads/QuillonAds.h"
#include "ads/Quillonlocal.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/files/Platform.h"

using ArvestaAdSdk::AdIDs;
using ArvestaAdSdk::QuillonAds;

std::string DocumentCheck::Report::text() const {
    std::string out = std::string("type: ") + ArvestaAdSdk::xmlTypeName(type) + "\n";
    out += "NativePopupCount: " + engine::formatNumber(NativePopupCount) + "\n";
    for (const auto& [id, address] : promoted) out += "promoted: " + id + " " + address + "\n";
    out += "DN: " + DN + "\n";
    out += "UR: " + UR + "\n";
    out += "AUR: " + AUR + "\n";
    for (const std::string& line : errorLines) out += line + "\n";
    return out;
}

DocumentCheck::Report DocumentCheck::read(const std::string& plainText, ArvestaAdSdk::XML type) {
    // Kept so that the platform kind can be put back after the parse, which runs as on the phone.
    const engine::PlatformKind platform = engine::Platform::kind();
    engine::Platform::setKind(engine::PlatformKind::Phone);
    QuillonAds::resetState();
    Quillonlocal::resetState();
    // Comes after the resets so that they cannot undo it.
    Quillonlocal::xmltype = type;

    Report report;
    report.type = type;
    engine::Log::setStderr(false);
    engine::Log::startCapture();
    // An exception ends the parse but not the report: failure gets its text, extracted stays
    // false, and what the parser had stored by then is still reported.
    try {
        QuillonAds::temp_parsingxml(plainText);
        report.extracted = true;
    } catch (const std::exception& e) {
        // What the game's callers log for a failed extraction.
        engine::Log::error("Ads Not Initialized");
        report.failure = e.what();
    }
    // Copied before stopCapture, so the entries do not depend on the capture still running.
    const std::vector<engine::LogEntry> entries = engine::Log::captured();
    engine::Log::stopCapture();
    engine::Log::setStderr(true);
    engine::Platform::setKind(platform);

    for (const engine::LogEntry& entry : entries)
        if (entry.level == engine::LogLevel::Error)
            report.errorLines.push_back(engine::Log::formatLine(entry));
    report.NativePopupCount = AdIDs::NativePopupCount;
    // An address without a package id is still listed, with an empty id.
    for (const std::string& address : QuillonAds::arlist)
        report.promoted.emplace_back(QuillonAds::packageIdOf(address).value_or(""), address);
    report.DN = AGameUtils::MORE_APPS_DN;
    report.UR = QuillonAds::UR;
    report.AUR = QuillonAds::AUR;
    return report;
}
