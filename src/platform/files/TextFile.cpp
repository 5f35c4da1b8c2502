/*
 * Reads a file in 64 KiB chunks after checking its kind and size, and leaves the text empty
 * whenever it returns a reason.
 */
#include "platform/files/TextFile.h"

#include <fstream>

namespace engine {
namespace fs = std::filesystem;

std::string TextFile::read(const fs::path& file, std::string& text, std::uintmax_t maxBytes) {
    text.clear();
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return "cannot be read (" + (ec ? ec.message() : "no such file") + ")";
    if (fs::is_directory(status)) return "is a folder, not a file";
    // Checked before opening, because opening a pipe can block until a writer appears.
    if (!fs::is_regular_file(status)) return "is not a regular file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be read";
    // The size is checked while reading too: the file may grow after the stat.
    const std::string limit = std::to_string(maxBytes >> 20) + " MiB";
    std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > maxBytes) return "is larger than " + limit;
    char chunk[65536];
    // The last chunk is usually short: read() then fails, but gcount() still tells how many bytes
    // arrived, and they must be kept.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            text.clear();
            return "is larger than " + limit;
        }
    }
    if (in.bad()) {
        text.clear();
        return "cannot be read";
    }
    return "";
}

}  // namespace engine
