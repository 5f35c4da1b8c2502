#pragma once
// The boot loader of the ad configuration, placed in the game's first scene.
// Once per process it reads the encrypted local document from the streaming
// folder, then, frame by frame within a time budget (scenetime, scaled
// seconds), downloads the account document and the global document, and
// finally asks the icon cache (the component on the object named
// "LoadAdIcon") to fetch the promoted games' icons with "loadAddsicon".
// It is the receiver of the downloads. The steps and their log lines are in
// docs/ad-configuration.md. Every failure goes to the error log only.
#include <cstdint>
#include <string>
#include <vector>

#include "ads/ArvestaNetworkHandlerDelegate.h"
#include "ads/XML.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

class Quillonlocal : public ArvestaNetworkHandlerDelegate {
  public:
    // --- process-wide state ---------------------------------------------------------
    // Kind of the next document.
    static inline ArvestaAdSdk::XML xmltype = ArvestaAdSdk::XML::Local;
    // The latest loader created.
    static inline engine::Ref<Quillonlocal> Quillonlocal_ins;
    // The sequence is still running; false once it finished or ran out of time.
    static inline bool onetimecall = true;
    // The time budget has not run out yet.
    static inline bool onetimetimer = true;
    // Set when the sequence starts.
    static inline bool fourthcheck = false;

    // --- this loader ----------------------------------------------------------------
    std::string filePath;  // the local document
    std::string result;    // the local document, as read, then decrypted
    // One-shot guards: account download, icon hand-off, global download.
    bool firstcheck = false;
    bool secondcheck = false;
    bool thirdcheck = false;
    float time = 0;        // scaled seconds spent
    float scenetime = 10;  // the budget, scaled seconds
    std::string imagePath;
    std::string loadtextPath;
    std::vector<std::string> loading_Words;
    bool NetConnected = false;  // result of the connectivity probe
    // Bytes of the disclaimer image (PNG), as read.
    std::vector<std::uint8_t> disclaimerImage;
    // Where the decoded disclaimer is shown (the loading panel's picture above the bar); may be unset.
    engine::Ref<engine::Image> disclaimer;
    // The loading line shown now (loadstrings steps through loading_Words).
    std::string loadingLine;

    static void describe(engine::TypeBuilder<Quillonlocal>& t) {
        t.field("scenetime", &Quillonlocal::scenetime);
        t.field("disclaimer", &Quillonlocal::disclaimer);
        t.op("setnextscentimer", &Quillonlocal::setnextscentimer);
        t.op("loadstrings", &Quillonlocal::loadstrings);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void NetworkCallSuccess(const std::string& data) override;
    void NetworkCallFailure(const std::string& errorMsg) override;
    // Adds settime seconds to the budget.
    void setnextscentimer(float settime);
    // Shows the next line of the loading text.
    void loadstrings();

    // Back to the state at process start (tests).
    static void resetState();

  private:
    void startDownload();
    void callLoadAddsicon();
    engine::Routine ReadLocalDocument();
    engine::Routine LoadText();
    engine::Routine LoadDisclaimer();
    engine::Routine CheckConnection();
    size_t nextLoadingLine_ = 0;
};
