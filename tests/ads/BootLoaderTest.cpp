// The boot loader in a headless engine: the local document from a
// temporary streaming folder, the account and global documents from a
// loopback server, on the phone and the desktop paths.
#include <gtest/gtest.h>

#include "support/LineMatchers.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AdServer.h"
#include "ads/AGameUtils.h"
#include "ads/QuillonAds.h"
#include "ads/Quillonlocal.h"
#include "ads/StringCipher.h"
#include "platform/core/Engine.h"
#include "platform/core/LifecycleLogger.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/files/Paths.h"
#include "platform/files/Platform.h"
#include "platform/files/Settings.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace {

// Stands in for the icon cache on the object named "LoadAdIcon".
class IconCacheProbe : public engine::Behaviour {
  public:
    // The count is static, so it survives a scene reload that replaces the probe object. The
    // second-load test relies on this: a fresh probe is added there, yet the total must stay at 1.
    // SetUp puts it back to 0 for each test.
    static inline int calls = 0;
    static void describe(engine::TypeBuilder<IconCacheProbe>& t) {
        t.op("loadAddsicon", &IconCacheProbe::loadAddsicon);
    }
    // Besides counting, the method logs a line, so a test can check where the call falls among the
    // loader's own log lines.
    void loadAddsicon() {
        ++calls;
        engine::Log::info("icon cache started");
    }
};

}  // namespace

BUSLINE_COMPONENT(IconCacheProbe)

namespace {

using ArvestaAdSdk::QuillonAds;
using ArvestaAdSdk::XML;
using Strings = std::vector<std::string>;

// Used on both sides: the helpers encrypt the test documents with it, and SetUp stores it under
// cipherPasswordKey for the loader to decrypt with. If the two differed, the documents would be
// unreadable to the loader.
constexpr const char* passPhrase = "Hy4Nv4Bc9Al8Ny7J";
const std::string localBanner =
    "]]]]]]]]]]]]]]]]]]]]]]]]]]LLLOOOCCCAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]";
const std::string accountBanner =
    "]]]]]]]]]]]]]]]]]]]]]]]]]   AACCOOUUNNTT ]]]]]]]]]]]]]]]]]]]]]]]]]]";
const std::string globalBanner =
    "]]]]]]]]]]]]]]]]]]]]]]]]]]GGGLLLOOOBBBAAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]";
const std::string sdkVersion = "HVT SDK::Version 1.10 Updated on 30/11/2019";

// The id sits between the last slash and ".png", which is the form the promoted-game code takes
// package ids from.
std::string icon(const std::string& id) {
    return "https://ads.example.com/icons/" + id + ".png";
}

using testsupport::containsInOrder;

// Compares whole lines, so a line with extra text before or after does not match.
bool contains(const Strings& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Drives the real loader through a scene file, with just the server, the streaming folder and the
// icon cache supplied by the test. The parameter is the platform kind, which must be set before
// the scene loads because it decides which loading text is read and whether the phone list is
// filled.
class BootLoader : public testing::TestWithParam<engine::PlatformKind> {
  protected:
    void SetUp() override {
        // The loader and the ad classes keep their state in statics, which outlive a test, so it
        // is cleared both here and in TearDown.
        adstest::resetAdState();
        IconCacheProbe::calls = 0;
        engine::Platform::setKind(GetParam());
        engine::Platform::setPackageQuery(
            [](const std::string& id) { return id == "com.example.installed"; });
        engine::Paths::setStreamingDir(streaming.path.string());
        engine::Settings::shared().set(AGameUtils::cipherPasswordKey, passPhrase);
        // The network probe goes to the loopback server too, so the loader finds itself online
        // without any outside connection.
        engine::Settings::shared().set("net.probeUrl", server.url("/probe"));
        server.serve("/probe", "");
        // The account document carries no DN, UR or AUR. Its one package differs from the local
        // and global ones, so the final list shows which document was read last.
        serveEncrypted("/account", "<Config><IDs NativePopupCount=\"1\" Package1=\"" +
                                       icon("com.example.account") + "\"/></Config>");
        // Two packages, the second of which the package query reports as installed. On the phone
        // the promoted list therefore ends with one entry while the array keeps both.
        serveEncrypted("/global", "<Config><IDs NativePopupCount=\"2\" Package1=\"" +
                                      icon("com.example.global") + "\" Package2=\"" +
                                      icon("com.example.installed") +
                                      "\" DN=\"Global Games\" UR=\"https://ads.example.com/g2\""
                                      " AUR=\"https://ads.example.com/a2\"/></Config>");
        writeLocal(server.url("/account"));
        // Both names of the loading text, told apart by their lines.
        write("buslineLoadText.txt", StringCipher::Encrypt("phone line\nsecond", passPhrase));
        write("LoadText.txt", StringCipher::Encrypt("desktop line\nsecond", passPhrase));
        write("buslineDisclaimer.png", disclaimer);
    }
    void TearDown() override {
        adstest::resetAdState();
        engine::Paths::setStreamingDir("");
    }

    void write(const std::string& name, const std::string& content) {
        // Binary mode matters because the disclaimer contains "\r\n", which text mode may alter.
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // and an existing file of that name is replaced.
        std::ofstream(streaming.path / name, std::ios::binary) << content;
    }
    void serveEncrypted(const std::string& path, const std::string& xml) {
        server.serve(path, StringCipher::Encrypt(xml, passPhrase));
    }
    // UR points at the global document and AUR at the account one. A test may call this again
    // before loadScene to replace the document SetUp wrote, for example with an empty account
    // address.
    void writeLocal(const std::string& accountUrl) {
        write("buslineUserDetails.xml",
              StringCipher::Encrypt("<Config><IDs NativePopupCount=\"1\" Package1=\"" +
                                        icon("com.example.local") + "\" DN=\"Local Games\" UR=\"" +
                                        server.url("/global") + "\" AUR=\"" + accountUrl +
                                        "\"/></Config>",
                                    passPhrase));
    }

    void loadScene() {
        // The ASSERT macros return from the function they stand in, so helpers using them must
        // return void, and a failure here leaves loadScene but not the calling test.
        ASSERT_TRUE(world.scenes().loadSceneFile(testsupport::testDir() / "ads/BootScene.json"))
            << testing::PrintToString(world.errors());
        engine::Object* icons = engine::find("LoadAdIcon");
        // The scene's own logger (naming the type here also links it into this program).
        ASSERT_NE(icons->component<engine::LifecycleLogger>(), nullptr);
        // The probe is added after the scene exists and before the test runs any frames, so it is
        // in place when the loader reaches the icon step.
        icons->addComponent<IconCacheProbe>();
    }

    // Runs frames of dt seconds until pred holds; false when maxFrames ran first.
    bool runUntil(const std::function<bool()>& pred, double dt = 0.02, int maxFrames = 2000) {
        // The condition is checked before each frame, so one that already holds costs no frame.
        // Engine time moves by dt, while the real sleep of 1 ms lets the server and the downloads
        // make progress. With the defaults the limit is 2000 * 0.02 = 40 s of engine time.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            world.frames(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    // Runs until the budget of 10 s is spent.
    void runOutTheBudget() {
        // Steps of 0.1 s reach 10 s after about 100 frames, and the limit of 200 allows twice
        // that. The static onetimetimer turning false is the sign that the budget is gone.
        ASSERT_TRUE(runUntil([] { return !Quillonlocal::onetimetimer; }, 0.1, 200));
    }

    // The eight bytes of the PNG signature followed by plain text. That is enough to compare the
    // loaded bytes with the file, but it cannot be decoded, so the test that shows the picture
    // copies in a real one.
    const std::string disclaimer = std::string("\x89PNG\r\n\x1a\n", 8) + "not really an image";
    adstest::AdServer server;
    testsupport::TempDir streaming;
    // Declared last and therefore destroyed first, while the server and the folder that its
    // objects may still use exist.
    testsupport::TestWorld world;
};

INSTANTIATE_TEST_SUITE_P(Platforms, BootLoader,
                         testing::Values(engine::PlatformKind::Desktop,
                                         engine::PlatformKind::Phone),
                         [](const testing::TestParamInfo<engine::PlatformKind>& info) {
                             return std::string(engine::Platform::name(info.param));
                         });

TEST_P(BootLoader, ReadsLocalThenAccountThenGlobalAndStartsTheIconCache) {
    // A scale other than 1 is set beforehand, so the check for 1 below proves that the loader
    // resets it.
    engine::Time::setTimeScale(0.5f);
    loadScene();
    ASSERT_TRUE(runUntil([] { return IconCacheProbe::calls > 0; }));
    // These extra frames give a repeated call or download the chance to show up before the counts
    // are checked.
    world.frames(30, 0.02);

    EXPECT_EQ(IconCacheProbe::calls, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(engine::Screen::sleepAllowed());  // kept awake from the first download on
    EXPECT_EQ(server.requests("/account"), 1);
    EXPECT_EQ(server.requests("/global"), 1);
    EXPECT_FALSE(Quillonlocal::onetimecall);
    EXPECT_EQ(Quillonlocal::xmltype, XML::Global);
    // A successful download adds 2. The account document sets the counter back to 0 when it moves
    // on to the global step, and the global download then brings it to 2.
    EXPECT_EQ(QuillonAds::isadIDS_loadcounter, 2);
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "Global Games");
    EXPECT_EQ(QuillonAds::UR, "https://ads.example.com/g2");
    EXPECT_EQ(QuillonAds::arrpackages,
              (Strings{icon("com.example.global"), icon("com.example.installed")}));
    const bool phone = GetParam() == engine::PlatformKind::Phone;
    // The desktop path does not touch arlist, so it stays empty after the reset in SetUp.
    EXPECT_EQ(QuillonAds::arlist, phone ? Strings{icon("com.example.global")} : Strings{});

    const Strings lines = world.lines();
    // The lines must come in this order, but others may stand between them. The account part shows
    // the counter at 2 while the document is read and at 0 afterwards.
    EXPECT_TRUE(containsInOrder(lines, {"busline",
                                        localBanner,
                                        "XML Type Changed Local to AGlobal",
                                        sdkVersion,
                                        "NetworkCallSuccess",
                                        "Setting Data for Parsing.",
                                        "isadIDS_loadcounter  2",
                                        accountBanner,
                                        "Acount type complete",
                                        "Successfully Read::::",
                                        "0",
                                        sdkVersion,
                                        "QuillonAds.isadIDS_loadcounter   0",
                                        "NetworkCallSuccess",
                                        "Setting Data for Parsing.",
                                        "isadIDS_loadcounter  2",
                                        globalBanner,
                                        "Globalxml type complete",
                                        "Successfully Read::::",
                                        "2",
                                        "QuillonAds.isadIDS_loadcounter   2",
                                        "LoadAdIcon Call loadAddsicon ",
                                        "icon cache started",
                                        "QuillonAds.isadIDS_loadcounter 2 loadstart_upads 2"}));
    EXPECT_TRUE(contains(lines, "NET (((((((((((((((((((((((((    = True"));
    EXPECT_FALSE(contains(lines, "Ads Not Initialized"));

    Quillonlocal* loader = Quillonlocal::Quillonlocal_ins.get();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->NetConnected);
    // Both text files are in the folder, so the words show which name the platform opened and that
    // the text was split at the line break.
    EXPECT_EQ(loader->loading_Words,
              phone ? (Strings{"phone line", "second"}) : (Strings{"desktop line", "second"}));
    EXPECT_EQ(std::string(loader->disclaimerImage.begin(), loader->disclaimerImage.end()),
              disclaimer);
}

TEST_P(BootLoader, ASecondLoadOfTheLoaderReadsNothingAgain) {
    loadScene();
    ASSERT_TRUE(runUntil([] { return IconCacheProbe::calls > 0; }));
    // Were the local document read again, its absence would show in the log.
    std::filesystem::remove(streaming.path / "buslineUserDetails.xml");
    // Capture starts afresh, because the first load has already logged the banners that must not
    // appear from here on.
    engine::Log::startCapture();

    loadScene();
    world.frames(100, 0.02);

    EXPECT_EQ(IconCacheProbe::calls, 1);
    EXPECT_EQ(server.requests("/account"), 1);
    EXPECT_EQ(server.requests("/global"), 1);
    const Strings lines = world.lines();
    for (const std::string& line :
         {localBanner, accountBanner, globalBanner, sdkVersion, std::string("Ads Not Initialized"),
          std::string("filenotfound")})
        EXPECT_FALSE(contains(lines, line)) << line;
    EXPECT_EQ(Quillonlocal::xmltype, XML::Global);
    // The static instance must refer to the component of the newly loaded scene, not to the one
    // from the first load.
    EXPECT_EQ(Quillonlocal::Quillonlocal_ins.get(),
              engine::find("Loader")->component<Quillonlocal>());
}

TEST_P(BootLoader, TheBudgetRunsOutDuringASlowAccountDownload) {
    // The server holds this answer back until release() is called, so the download is still open
    // when the budget ends.
    server.serveSlowly("/account", StringCipher::Encrypt("<Config><IDs/></Config>", passPhrase));
    loadScene();
    runOutTheBudget();

    EXPECT_FALSE(Quillonlocal::onetimecall);
    EXPECT_EQ(server.requests("/account"), 1);

    // The late answer is still read, but nothing follows it.
    server.release();
    ASSERT_TRUE(runUntil([&] { return contains(world.lines(), "Acount type complete"); }));
    // Another 50 * 0.1 = 5 s of engine time, in which a global request or an icon call would show.
    world.frames(50, 0.1);
    EXPECT_EQ(Quillonlocal::xmltype, XML::Global);
    EXPECT_EQ(server.requests("/global"), 0);
    EXPECT_EQ(IconCacheProbe::calls, 0);
}

// The remaining paths differ only in the document steps: desktop only.
using BootLoaderPaths = BootLoader;
// TEST_P registers under the name written in it, so the alias forms a suite of its own, and the
// two-platform instantiation above does not apply to it.
INSTANTIATE_TEST_SUITE_P(Desktop, BootLoaderPaths, testing::Values(engine::PlatformKind::Desktop),
                         [](const auto&) { return std::string("desktop"); });

TEST_P(BootLoaderPaths, AFailedGlobalDownloadStillStartsTheIconCacheWithTheAccountList) {
    // Replaces the answer SetUp registered for this path.
    server.serve("/global", "gone", 404);
    loadScene();
    ASSERT_TRUE(runUntil([] { return IconCacheProbe::calls > 0; }));

    // The account step left the counter at 0, and a failed download adds 1 instead of 2. The
    // account packages stay because no later document replaced them.
    EXPECT_EQ(QuillonAds::isadIDS_loadcounter, 1);
    EXPECT_EQ(QuillonAds::arrpackages, Strings{icon("com.example.account")});
    EXPECT_TRUE(containsInOrder(world.errors(),
                                {"1", "QuillonAds.isadIDS_loadcounter   1",
                                 "LoadAdIcon QuillonAds.isadIDS_loadcounter  loadstart_upads 1"}));
}

TEST_P(BootLoaderPaths, AFailedAccountDownloadEndsTheSequenceWithoutIcons) {
    // The request is answered, but with text that was not encrypted, so it counts as a failed
    // download.
    server.serve("/account", "<p class=\"site-info\">This domain is parked</p>");
    loadScene();
    ASSERT_TRUE(runUntil([] { return !Quillonlocal::onetimecall; }));
    world.frames(50, 0.1);

    EXPECT_TRUE(Quillonlocal::onetimetimer);  // ended before the budget
    EXPECT_EQ(QuillonAds::isadIDS_loadcounter, 1);
    EXPECT_EQ(server.requests("/global"), 0);
    EXPECT_EQ(IconCacheProbe::calls, 0);
}

TEST_P(BootLoaderPaths, AnEmptyAccountAddressDownloadsNothing) {
    writeLocal("");
    loadScene();
    runOutTheBudget();

    EXPECT_EQ(server.requests("/account"), 0);
    EXPECT_EQ(server.requests("/global"), 0);
    EXPECT_EQ(IconCacheProbe::calls, 0);
    // Sleep is switched off at the first download, and none begins here.
    EXPECT_TRUE(engine::Screen::sleepAllowed());
    EXPECT_EQ(QuillonAds::arrpackages, Strings{icon("com.example.local")});
}

TEST_P(BootLoaderPaths, WithoutALocalDocumentNothingIsDownloaded) {
    std::filesystem::remove(streaming.path / "buslineUserDetails.xml");
    loadScene();
    runOutTheBudget();

    EXPECT_TRUE(contains(world.errors(), "Ads Not Initialized"));
    // Reading the local document is what moves the type on to AGlobal, so without one it stays at
    // Local.
    EXPECT_EQ(Quillonlocal::xmltype, XML::Local);
    EXPECT_EQ(server.requests("/account"), 0);
    EXPECT_EQ(IconCacheProbe::calls, 0);
}

// A streaming folder whose path holds '#' and '%' still serves the loading
// text and the disclaimer, which is decoded and shown.
TEST_P(BootLoaderPaths, FilesAreReadFromAFolderWithAwkwardCharactersAndTheDisclaimerIsShown) {
    // If this path were used unescaped in a URL, '#' would begin a fragment and cut it short, and
    // "%41" would decode to "A", naming another folder.
    const std::filesystem::path folder = streaming.path / "a #1 %41";
    std::filesystem::create_directories(folder);
    // Only the desktop name of the loading text is copied, since this suite runs on the desktop
    // path.
    for (const char* name : {"buslineUserDetails.xml", "LoadText.txt"})
        std::filesystem::copy_file(streaming.path / name, folder / name);
    std::filesystem::copy_file(testsupport::sourceData() / "streaming/buslineDisclaimer.png",
                               folder / "buslineDisclaimer.png");
    engine::Paths::setStreamingDir(folder.string());
    ASSERT_TRUE(world.scenes().loadSceneFile(testsupport::testDir() / "ads/BootSceneDisclaimer.json"))
        << testing::PrintToString(world.errors());
    auto* picture = engine::find("Disclaimer")->component<engine::Image>();
    ASSERT_NE(picture, nullptr);
    // The picture stays hidden until a sprite has been made from the file.
    EXPECT_FALSE(picture->enabled());
    ASSERT_TRUE(runUntil([&] { return picture->sprite() != nullptr; }));

    EXPECT_TRUE(picture->enabled());
    EXPECT_EQ(picture->sprite()->texture()->width(), 512);
    Quillonlocal* loader = Quillonlocal::Quillonlocal_ins.get();
    EXPECT_EQ(loader->loading_Words, (Strings{"desktop line", "second"}));
    // The image path is in escaped form, so the '#' of the folder name must not appear in it
    // literally.
    EXPECT_EQ(loader->imagePath.find('#'), std::string::npos) << loader->imagePath;
}

}  // namespace
