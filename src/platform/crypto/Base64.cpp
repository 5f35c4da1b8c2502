/*
 * Converts between bytes and Base64 text through two lookups: the alphabet string turns a 6-bit
 * value into its character, and a 256-entry table, built from that string at compile time, turns a
 * character back into its value or a negative marker. Encoding packs three bytes into a 24-bit
 * group and cuts it into four characters. Decoding filters and checks the characters of the whole
 * text first, then rebuilds the groups from what is left.
 */
#include "platform/crypto/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The markers are negative so that they cannot collide with the digit values 0 to 63.
constexpr std::int8_t invalid = -1;
constexpr std::int8_t padding = -2;
constexpr std::int8_t skipped = -3;

// Value of each character: 0..63, or one of the markers above.
constexpr std::array<std::int8_t, 256> makeValues() {
    std::array<std::int8_t, 256> values{};
    values.fill(invalid);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    }
    values['='] = padding;
    for (unsigned char c : {' ', '\t', '\r', '\n'}) values[c] = skipped;
    return values;
}

constexpr std::array<std::int8_t, 256> values = makeValues();

}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The one or two bytes left over sit at the top of the group with zero bits below them.
        // The single byte 0x4D splits into 19 and 16, which gives "TQ==".
        std::uint32_t group = bytes[i] << 16;
        if (rest == 2) group |= bytes[i + 1] << 8;
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += rest == 2 ? alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
    // First pass: the significant characters, checked one by one.
    std::vector<std::int8_t> digits;
    digits.reserve(text.size());
    std::size_t padCount = 0;
    for (char c : text) {
        const std::int8_t value = values[static_cast<unsigned char>(c)];
        if (value == skipped) continue;
        if (value == invalid) return std::nullopt;
        if (value == padding) {
            ++padCount;
        } else if (padCount > 0) {
            return std::nullopt;  // data after '='
        }
        digits.push_back(value);
    }
    // Whitespace is gone by now, but padding still counts towards the length, so "TQ" is refused
    // and "TQ==" passes.
    if (digits.size() % 4 != 0 || padCount > 2) return std::nullopt;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 4 * 3);
    for (std::size_t i = 0; i < digits.size(); i += 4) {
        const bool last = i + 4 == digits.size();
        // Padding can only be in the last group, since data after '=' was refused above.
        const std::size_t pads = last ? padCount : 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Padding is stored as a negative marker, so its places are filled with zero bits
            // instead of the stored value.
            group = (group << 6) | (k < 4 - pads ? static_cast<std::uint32_t>(digits[i + k]) : 0);
        }
        // Bits below the last whole byte must be zero, or two texts would decode alike.
        if (pads == 2 && (group & 0xffff) != 0) return std::nullopt;
        if (pads == 1 && (group & 0xff) != 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (pads < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (pads < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

}  // namespace engine
