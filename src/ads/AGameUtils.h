#pragma once
// The game's build settings for the ad layer. The application id, product
// name and the pass phrase of the configuration documents come from
// data/settings.json (keys in docs/settings.md, environment overrides
// allowed); the pass phrase is never logged. MORE_APPS_DN is filled by the
// configuration documents.
#include <cstddef>
#include <string>
#include <string_view>

class AGameUtils {
  public:
    // Settings keys.
    static constexpr const char* productNameKey = "ads.productName";
    static constexpr const char* packageNameKey = "ads.packageName";
    static constexpr const char* cipherPasswordKey = "ads.cipherPassword";

    // The product name (setting ads.productName; empty when unset).
    static std::string PRODUCT_NAME();
    // The application's id (setting ads.packageName; empty when unset).
    static std::string PACKAGE_NAME();
    // The pass phrase of the configuration documents (setting ads.cipherPassword).
    static std::string Cipher_Passwords();

    // The publisher name for the store search of its other games, from the documents.
    static inline std::string MORE_APPS_DN;

    // Longest package id taken from a document (it becomes a file name).
    static constexpr std::size_t maxPackageIdLength = 200;

    // True when id has the form of an application id: dot-separated segments of
    // ASCII letters, digits and underscores, each starting with a letter
    // ("com.example.game"), at most maxPackageIdLength characters. Ids from documents are checked with this before
    // they become part of a file name or a store link.
    static bool isValidPackageId(std::string_view id);
};
