#pragma once
// Reads a whole file the game was given (scene, prefab, drive script, input
// script, settings) into memory, refusing what is not a plain file (a folder,
// /dev/zero, a pipe) and anything larger than a limit, so that no input can
// make the game hang or eat the memory.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class TextFile {
  public:
    // The largest file read: 64 MiB, far above any file the game ships.
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{64} << 20;

    // Reads FILE into TEXT; returns empty on success, else the reason ("is a folder",
    // "not a regular file", "larger than 64 MiB", "cannot be read").
    static std::string read(const std::filesystem::path& file, std::string& text,
                            std::uintmax_t maxBytes = kMaxBytes);
};

}  // namespace engine
