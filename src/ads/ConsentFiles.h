#pragma once
// The consent screens' files in the streaming folder, named with the "GameId"
// preference as prefix: the phone reads them through web requests of the
// folder's address, other platforms read the wording directly and the
// pictures through escaped file:// addresses.
#include <optional>
#include <string>

class ConsentFiles {
  public:
    // Address of a picture (web request, both platforms).
    static std::string pictureAddress(const std::string& name);
    // Where the wording is: an address on the phone, a path elsewhere.
    static std::string wordingLocation(const std::string& name);
    // Reads the wording at wordingLocation directly (not the phone); none when it cannot.
    static std::optional<std::string> readWordingFile(const std::string& path);
};
