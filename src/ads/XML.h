#pragma once
// The three kinds of ad configuration document. The boot loader keeps the
// kind of the next document in Quillonlocal::xmltype; reading a document
// moves it on (Local -> AGlobal -> Global, see QuillonAds::getIDs).
namespace ArvestaAdSdk {

enum class XML {
    Local = 0,    // the encrypted file shipped with the game, read at start
    Global = 1,   // the global document, downloaded from QuillonAds::UR
    AGlobal = 2,  // the account document, downloaded from QuillonAds::AUR
};

// "Local", "Global" or "AGlobal".
const char* xmlTypeName(XML type);

}  // namespace ArvestaAdSdk
