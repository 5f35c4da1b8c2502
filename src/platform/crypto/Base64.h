#pragma once
// Base64 text as the configuration documents carry it: the standard alphabet
// (A-Z a-z 0-9 + /) with '=' padding, RFC 4648 section 4. Decoding is strict
// so that a damaged document is reported as damaged, never half-read. The one
// leniency: ASCII space, tab, CR and LF anywhere in the text are skipped, since
// a document file may end with a newline or be wrapped into lines.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
  public:
    // Encodes BYTES with '=' padding and no line breaks; empty input gives "".
    static std::string encode(std::span<const std::uint8_t> bytes);

    // Decodes TEXT; nullopt on a character outside the alphabet (other than the
    // skipped whitespace), a length that is not a multiple of 4, misplaced or
    // excess '=', or non-zero bits after the last whole byte. "" gives no bytes.
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};

}  // namespace engine
