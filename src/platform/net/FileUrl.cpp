/*
 * Turns a "file:" address into a path in two stages that a caller chains: localPath works on the
 * text alone, and resolveInside then consults the disk to see where that path really leads. Both
 * answer nullopt for whatever they do not accept, so a failure never yields a partial path.
 */
#include "platform/net/FileUrl.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace engine {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX decoding; a '%' not followed by two hex digits stays as it is.
std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound leaves room for two digits after the '%', so "a%4" keeps its tail as it is,
        // while "%2F" becomes 2 * 16 + 15 = 47, a '/'.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

std::optional<std::filesystem::path> FileUrl::localPath(std::string_view url) {
    constexpr std::string_view scheme = "file:";
    if (url.size() < scheme.size() || !equalsIgnoringCase(url.substr(0, scheme.size()), scheme))
        return std::nullopt;
    std::string_view rest = url.substr(scheme.size());
    // Cut before decoding, so an encoded "%3F" or "%23" stays part of the file name. With neither
    // mark present, find_first_of gives npos and substr keeps everything.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !equalsIgnoringCase(host, "localhost")) return std::nullopt;
        // The slash that ended the host stays, as the first character of the absolute path.
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with('/')) return std::nullopt;
    std::string decoded = percentDecode(rest);
    // Checked after decoding, because "%00" becomes a NUL only there; system calls would end the
    // path at it.
    if (decoded.find('\0') != std::string::npos) return std::nullopt;
    return std::filesystem::path(decoded);
}

std::optional<std::filesystem::path> FileUrl::resolveInside(const std::filesystem::path& path,
                                                            const std::filesystem::path& folder) {
    if (folder.empty() || !path.is_absolute()) return std::nullopt;
    std::error_code error;
    std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error) return std::nullopt;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error) return std::nullopt;
    if (!root.has_filename()) root = root.parent_path();  // "dir/" -> "dir"
    // Compare whole components, so "/data/streaming2" is not inside "/data/streaming".
    auto [rootEnd, targetEnd] =
        std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    // Stopping before root's end means that some component of root differs in target or is missing
    // from it.
    if (rootEnd != root.end()) return std::nullopt;
    if (targetEnd == target.end() || targetEnd->empty()) return std::nullopt;  // the folder itself
    return target;
}

}  // namespace engine
