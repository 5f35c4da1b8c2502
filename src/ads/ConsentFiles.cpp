/*
 * Builds the locations of the consent files and reads the wording where it is a plain path. Names
 * pass through prefixed, which reads the GameId preference at each call, so that preference must
 * be stored before a location is asked for.
 */
#include "ads/ConsentFiles.h"

#include <fstream>
#include <iterator>

#include "platform/files/Paths.h"
#include "platform/files/Platform.h"
#include "platform/prefs/Prefs.h"

namespace {
std::string prefixed(const std::string& name) {
    return engine::Prefs::getString("GameId") + name;
}
}  // namespace

std::string ConsentFiles::pictureAddress(const std::string& name) {
    return engine::Paths::streamingUrl(prefixed(name));
}

std::string ConsentFiles::wordingLocation(const std::string& name) {
    if (engine::Platform::isPhone()) return engine::Paths::streamingUrl(prefixed(name));
    return engine::Paths::streamingDir() + "/" + prefixed(name);
}

std::optional<std::string> ConsentFiles::readWordingFile(const std::string& path) {
    // Binary mode keeps the line ends as they are in the file; an empty file gives an empty
    // string, not nullopt.
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
