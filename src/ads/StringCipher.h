#pragma once
// Encryption of the configuration documents and the loading text. A document
// is Base64 text of: salt (32 bytes), initialisation vector (32 bytes), then
// Rijndael-256 CBC cipher text with PKCS#7 padding, keyed by PBKDF2-HMAC-SHA1
// of the UTF-8 pass phrase and the salt (1000 iterations, 32-byte key). The
// plain bytes are read as UTF-8, each byte that is not part of a well-formed
// sequence becoming U+FFFD. docs/config-documents.md describes the format and the
// adconfig tool that writes it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class StringCipher {
  public:
    static constexpr std::size_t SaltSize = 32;
    static constexpr std::size_t IvSize = 32;
    static constexpr int KeyIterations = 1000;

    // Why a document did not decrypt.
    enum class Failure { BadBase64, TooShort, NotWholeBlocks, BadPadding };

    // Plain text of the document CIPHERTEXT (as UTF-8, bad bytes replaced), or ""
    // on any failure: bad Base64, too short for salt and IV, wrong pass phrase, bad padding.
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);

    // As Decrypt, but nullopt on failure, so that an empty plain text can be
    // told apart; FAILURE, when given, receives the reason.
    static std::optional<std::string> TryDecrypt(std::string_view cipherText,
                                                 std::string_view passPhrase,
                                                 Failure* failure = nullptr);
    // As TryDecrypt, but the decrypted bytes as they are, not made UTF-8.
    static std::optional<std::string> TryDecryptBytes(std::string_view cipherText,
                                                      std::string_view passPhrase,
                                                      Failure* failure = nullptr);

    // The document of PLAINTEXT (meant to be UTF-8; other bytes will not decrypt)
    // with a fresh random salt and IV; Base64 without line breaks. Throws
    // std::runtime_error if the system random generator fails.
    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);

    // True when BYTES are well-formed UTF-8 (no overlong forms, surrogates or
    // code points above U+10FFFF).
    static bool IsUtf8(std::string_view bytes);
    // BYTES as well-formed UTF-8: each byte that does not belong to a well-formed
    // sequence is replaced by U+FFFD.
    static std::string ToUtf8(std::string_view bytes);
};
