#pragma once
// file:// addresses for HttpClient: turning one into a local path and deciding
// whether that path lies inside a given folder once ".." and symbolic links are
// resolved. Only files inside the streaming-assets folder may be read this way.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class FileUrl {
  public:
    // The absolute local path of a "file:" address ("file:///a/b", "file://localhost/a/b",
    // "file:/a/b"; %XX decoded, query and fragment dropped); none for other hosts,
    // relative paths, a decoded NUL or another scheme.
    static std::optional<std::filesystem::path> localPath(std::string_view url);

    // The fully resolved form of path when it names something strictly inside folder
    // (both resolved with ".." and symbolic links followed); none otherwise.
    static std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& path,
                                                              const std::filesystem::path& folder);
};

}  // namespace engine
