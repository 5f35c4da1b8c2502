#pragma once
// Thrown when the data folder of the preference store cannot be used (it is a
// file, it cannot be made, it is not writable); the text names the folder and
// the reason. The game exits 3 with it.
#include <stdexcept>
#include <string>

namespace engine {

class PrefFolderError : public std::runtime_error {
  public:
    explicit PrefFolderError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
