// The cross-promotion icons: the icon cache downloading each promoted icon
// once (from the loopback server, or as file:// addresses inside the
// streaming folder), never for an installed game nor for a bad package id;
// the icon widget showing a game, opening its store page, hiding for 11 s
// and rotating at its intervals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <chrono>
#include <set>
#include <thread>

#include "AdServer.h"
#include "ads/LoadAdIcon.h"
#include "ads/MiniADdIcon_script.h"
#include "ads/QuillonAds.h"
#include "ads/Quillonlocal.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/files/Paths.h"
#include "platform/files/Platform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "support/LineMatchers.h"
#include "support/TestWorld.h"

using ArvestaAdSdk::QuillonAds;
using engine::Object;
namespace fs = std::filesystem;

namespace {

// Used both as what the test server sends and as what a cached copy is compared with.
const fs::path shippedIcons = testsupport::sourceData() / "streaming/icons";

// Binary mode keeps the bytes of a PNG as they are on platforms that translate line ends. A file
// that cannot be opened reads as an empty string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The promotion data lives in statics, so it is cleared both before a test and after it. Icons are
// cached in this world's own persistent folder, which starts each test without files from the one
// before.
struct IconWorld : testsupport::TestWorld {
    IconWorld() {
        adstest::resetAdState();
        engine::Paths::setPersistentDir(persistent.path.string());
        // Records the addresses in place of opening them. The callback holds a pointer to this
        // world and is good for as long as the world lives.
        engine::Services::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Just these two icons are on the server by default. A test that wants another answer,
        // such as a 404, has to register it before the scene asks.
        for (const char* id : {"com.example.citycoach", "com.example.truckroute"})
            server.serve(std::string("/icons/") + id + ".png", fileBytes(shippedIcons / (std::string(id) + ".png")));
    }
    ~IconWorld() { adstest::resetAdState(); }

    // Kept out of the constructor because a test first fills the package list and, where needed,
    // the cache.
    void load() {
        EXPECT_TRUE(scenes().loadSceneFile(testsupport::testDir() / "ads/IconScene.json"))
            << testing::PrintToString(errors());
    }
    std::string icon(const std::string& id) { return server.url("/icons/" + id + ".png"); }
    // The cached file is named after the package id, the last part of the icon's address:
    // ".../icons/com.example.citycoach.png" becomes "com.example.citycoach.png".
    fs::path cached(const std::string& id) { return persistent.path / (id + ".png"); }
    Object* at(const std::string& name) { return engine::Engine::current().activeScene().rootNamed("Canvas")->childNamed(name); }
    MiniADdIcon_script* widget(const std::string& name) { return at(name)->component<MiniADdIcon_script>(); }
    // Game time is simulated but the downloads take real time, so each frame also sleeps 1 ms to
    // let them go on. The default limit of 400 frames is 8 s of game time. The condition is tried
    // before each frame and once more at the end, so it must have no side effects.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            frames(1, 0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    adstest::AdServer server;
    std::vector<std::string> opened;
};

TEST(LoadAdIcon, CachesEachPromotedIconOnceIntoThePersistentFolder) {
    IconWorld world;
    // The empty entry in the middle must neither stop the chain nor take a number: the log
    // expected below gives truckroute index 1, although it stands at 2 in this list.
    QuillonAds::arrpackages = {world.icon("com.example.citycoach"), "", world.icon("com.example.truckroute")};
    world.load();
    Object* cache = engine::find("LoadAdIcon");
    cache->sendMessage("loadAddsicon");
    // The chain takes the icons one after another, so the last file's arrival means the first is
    // there too.
    ASSERT_TRUE(world.runUntil([&] { return fs::exists(world.cached("com.example.truckroute")); }));
    EXPECT_EQ(fileBytes(world.cached("com.example.citycoach")),
              fileBytes(shippedIcons / "com.example.citycoach.png"));

    // A second chain finds both files and downloads nothing.
    cache->component<LoadAdIcon>()->iterateicon = 0;
    cache->sendMessage("loadAddsicon");
    world.frames(10, 0.02);
    EXPECT_EQ(world.server.requests("/icons/com.example.citycoach.png"), 1);
    EXPECT_EQ(world.server.requests("/icons/com.example.truckroute.png"), 1);
    EXPECT_TRUE(testsupport::containsInOrder(
        world.errors(), {"LoadAdIcon   iterateicon    0tempaddpackage   com.example.citycoach",
                         "LoadAdIcon   iterateicon    1tempaddpackage   com.example.truckroute"}));
}

// The failing address stands between two good ones, so the test can tell what was done before the
// failure from what would have come after it.
TEST(LoadAdIcon, ReadsIconsFromTheStreamingFolderAndStopsAtAFailedDownload) {
    IconWorld world;
    engine::Paths::setStreamingDir(testsupport::sourceData().string() + "/streaming");
    QuillonAds::arrpackages = {engine::Paths::streamingUrl("icons/com.example.taxishift.png"),
                               world.icon("com.example.missing"),
                               engine::Paths::streamingUrl("icons/com.example.citycoach.png")};
    // The 404 answer has a body on purpose: it must not end up on disk as if it were the icon.
    world.server.serve("/icons/com.example.missing.png", "gone", 404);
    world.load();
    engine::find("LoadAdIcon")->sendMessage("loadAddsicon");
    ASSERT_TRUE(world.runUntil([&] {
        // A failed download leaves no file to wait for, so the log line is the signal. The ten
        // frames after it give a chain that wrongly went on the time to copy citycoach, which
        // needs no network.
        return testsupport::containsInOrder(world.lines(), {"Internet not connected-- couldnot find icon"});
    }));
    world.frames(10, 0.02);
    EXPECT_EQ(fileBytes(world.cached("com.example.taxishift")), fileBytes(shippedIcons / "com.example.taxishift.png"));
    EXPECT_FALSE(fs::exists(world.cached("com.example.missing")));
    EXPECT_FALSE(fs::exists(world.cached("com.example.citycoach")));  // the chain stopped
    engine::Paths::setStreamingDir("");
}

TEST(LoadAdIcon, NeverDownloadsAnInstalledGameOnThePhone) {
    IconWorld world;
    engine::Platform::setKind(engine::PlatformKind::Phone);
    // Stands in for the phone's list of installed packages: citycoach is installed, everything
    // else is not.
    engine::Platform::setPackageQuery([](const std::string& id) { return id == "com.example.citycoach"; });
    Quillonlocal::xmltype = ArvestaAdSdk::XML::Local;
    // Here the list comes in through the XML parser, where the tests above fill arrpackages
    // directly. The count of 2 matches the two Package attributes.
    QuillonAds::temp_parsingxml("<r><IDs NativePopupCount=\"2\" Package1=\"" + world.icon("com.example.citycoach") +
                                "\" Package2=\"" + world.icon("com.example.truckroute") +
                                "\" DN=\"d\" UR=\"\" AUR=\"\"/></r>");
    world.load();
    engine::find("LoadAdIcon")->sendMessage("loadAddsicon");
    // The second game's file shows that the chain passed over the installed one and did not stop
    // at it.
    ASSERT_TRUE(world.runUntil([&] { return fs::exists(world.cached("com.example.truckroute")); }));
    world.frames(10, 0.02);
    // The count is checked besides the file, because an icon fetched and then thrown away would
    // leave no file either.
    EXPECT_EQ(world.server.requests("/icons/com.example.citycoach.png"), 0);
    EXPECT_FALSE(fs::exists(world.cached("com.example.citycoach")));
}

TEST(LoadAdIcon, ABadPackageIdNeverReachesTheFileSystem) {
    IconWorld world;
    // "%2F" is an encoded slash, so the decoded name would be "../../prefs", a path that leads out
    // of the persistent folder. The id on the next line has plain characters but is 204 long.
    const std::string evil = world.server.url("/icons/..%2F..%2Fprefs.png");
    const std::string tooLong = world.icon("com." + std::string(200, 'a'));
    // Served so that a request would succeed and be counted; a count of 0 then means that the
    // address was refused before any request.
    world.server.serve("/icons/..%2F..%2Fprefs.png", "x");
    QuillonAds::arrpackages = {evil, tooLong, world.icon("com.example.citycoach")};
    world.load();
    engine::find("LoadAdIcon")->sendMessage("loadAddsicon");
    // The good entry comes last: unlike a failed download, a refused id must let the chain go on.
    ASSERT_TRUE(world.runUntil([&] { return fs::exists(world.cached("com.example.citycoach")); }));
    EXPECT_EQ(world.server.requests("/icons/..%2F..%2Fprefs.png"), 0);
    std::set<std::string> files;
    // Subfolders are searched too, and only PNG files are gathered, so other files kept in the
    // folder do not disturb the comparison.
    for (const auto& entry : fs::recursive_directory_iterator(world.persistent.path))
        if (entry.path().extension() == ".png") files.insert(entry.path().filename().string());
    EXPECT_EQ(files, std::set<std::string>{"com.example.citycoach.png"});
    EXPECT_FALSE(fs::exists(world.persistent.path.parent_path() / "prefs.png"));
}

TEST(MiniADdIcon_script, ShowsACachedIconWithoutNetworkAndOpensItsStorePage) {
    IconWorld world;
    // The icon is put in the cache beforehand and its address lies under ".invalid", a name
    // reserved never to resolve. A sprite that appears can therefore only come from the file.
    fs::copy_file(shippedIcons / "com.example.taxishift.png", world.cached("com.example.taxishift"));
    QuillonAds::arrpackages = {"https://ads.invalid/icons/com.example.taxishift.png"};
    world.load();
    Object* still = world.at("Still");
    still->setActive(true);
    auto* image = still->component<engine::Image>();
    // Activation alone gives no picture yet; it arrives in one of the frames run below.
    EXPECT_EQ(image->sprite(), nullptr);
    ASSERT_TRUE(world.runUntil([&] { return image->sprite() != nullptr; }));
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->sprite()->texture()->width(), 256);
    EXPECT_EQ(world.widget("Still")->miniicon_url, "market://details?id=com.example.taxishift");
    EXPECT_FALSE(world.widget("Still")->switchadicon);  // no child to rotate into

    world.widget("Still")->OnMiniaddicon();
    EXPECT_EQ(world.opened, std::vector<std::string>{"market://details?id=com.example.taxishift"});

    world.widget("Still")->OnCrossbtn();
    EXPECT_FALSE(still->activeSelf());
    // 540 frames are 10.8 s and the 15 after them bring it to 11.1 s, one check on each side of
    // the 11 s. The icon's own object is inactive all that time, so the wait has to go on without
    // it.
    world.frames(540, 0.02);  // 10.8 s
    EXPECT_FALSE(still->activeSelf());
    world.frames(15, 0.02);
    EXPECT_TRUE(still->activeSelf());
}

TEST(MiniADdIcon_script, OnAMeshRendererTheIconIsDrawnOnItsQuad) {
    IconWorld world;
    fs::copy_file(shippedIcons / "com.example.taxishift.png", world.cached("com.example.taxishift"));
    QuillonAds::arrpackages = {"https://ads.invalid/icons/com.example.taxishift.png"};
    world.load();
    // The board is a root of the scene and not a child of the canvas, so at() cannot find it.
    Object* board = engine::Engine::current().activeScene().rootNamed("Board");
    board->setActive(true);
    auto* renderer = board->component<engine::MeshRenderer>();
    // The texture is taken as the sign that the icon is in place; the quad and the sprite shader
    // must be set by then.
    ASSERT_TRUE(world.runUntil([&] { return renderer->material().mainTexture() != nullptr; }));
    EXPECT_EQ(renderer->mesh, engine::BuiltinMesh::Quad);
    EXPECT_EQ(renderer->material().shader(), engine::Shader::Sprite);
    EXPECT_EQ(renderer->material().mainTexture()->width(), 256);
}

TEST(MiniADdIcon_script, WithoutPromotedGamesTheIconHidesItselfAndAFailedDownloadHidesIt) {
    IconWorld world;
    world.load();
    world.at("Still")->setActive(true);
    // With nothing to promote there is nothing to download, so two frames are enough and no
    // waiting on the server is needed.
    world.frames(2, 0.02);
    EXPECT_FALSE(world.at("Still")->activeSelf());

    QuillonAds::arrpackages = {world.icon("com.example.gone")};
    world.server.serve("/icons/com.example.gone.png", "gone", 404);
    // Activating the icon again makes it pick anew, this time from the list just set. It stays
    // visible until the server's 404 arrives, hence the wait.
    world.at("Still")->setActive(true);
    ASSERT_TRUE(world.runUntil([&] { return !world.at("Still")->activeSelf(); }));
    EXPECT_TRUE(testsupport::containsInOrder(world.lines(), {"this run"}));
}

TEST(MiniADdIcon_script, RotatesToAnotherGameAtItsIntervals) {
    IconWorld world;
    QuillonAds::arrpackages = {world.icon("com.example.citycoach"), world.icon("com.example.truckroute")};
    world.load();
    world.at("Rotating")->setActive(true);
    MiniADdIcon_script* icon = world.widget("Rotating");
    // The first frame makes the pick, and the clock is read right after it, so the times below
    // count from there. The second frame gives the icon's fields time to be filled.
    world.frames(1, 0.02);
    const double picked = engine::Time::realTime();
    world.frames(1, 0.02);
    const std::string first = icon->tempaddpackage;
    ASSERT_FALSE(first.empty());
    // Runs until `seconds` of real time have passed since the pick.
    auto until = [&](double seconds) {
        // Takes a moment counted from the pick, not a length of time, so delays do not add up from
        // one call to the next. The small tolerance keeps a sum of 0.02 s steps that lands just
        // under the mark from costing one more frame.
        while (engine::Time::realTime() - picked < seconds - 1e-6) {
            world.frames(1, 0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };

    until(1.9);  // no next game yet
    EXPECT_TRUE(icon->switchtempaddpackage.empty());
    // Shortly before the slide the next game must be ready. With two games in the list it has to
    // be the other one.
    until(3.9);
    EXPECT_TRUE(icon->isNicon);
    EXPECT_NE(icon->switchtempaddpackage, first);
    EXPECT_FALSE(icon->checktransition);
    until(4.06);  // the slide is due 4 s after the pick
    EXPECT_TRUE(icon->checktransition);
    // During the slide the widget still belongs to the first game; the package and the store
    // address change when it ends.
    EXPECT_EQ(icon->tempaddpackage, first);

    // 128 units at 200 a second: the slide ends after 0.64 s with the next game shown.
    until(4.6);
    EXPECT_TRUE(icon->checktransition);
    // 4 s plus 0.64 s puts the end at 4.64 s, between the checks at 4.6 and 4.74. From there 2 s
    // more give 6.64 s for the next slide, between 6.6 and 6.8.
    until(4.74);
    EXPECT_FALSE(icon->checktransition);
    EXPECT_NE(icon->tempaddpackage, first);
    EXPECT_EQ(icon->miniicon_url, "market://details?id=" + icon->tempaddpackage);
    // The icon is back at its starting place after the slide, so the next one begins from the same
    // spot.
    EXPECT_EQ(world.at("Rotating")->transform().localPosition(), icon->startMarker);
    // The next slide is due 2 s later (the game occurs in one entry).
    until(6.6);
    EXPECT_FALSE(icon->checktransition);
    until(6.8);
    EXPECT_TRUE(icon->checktransition);
}

TEST(MiniADdIcon_script, WithASinglePromotedGameTheThirteenthPickIsAcceptedAnyway) {
    IconWorld world;
    // With one game in the list each pick for the next slide repeats the game on show. The repeats
    // are counted and the thirteenth is taken, so the search ends.
    QuillonAds::arrpackages = {world.icon("com.example.citycoach")};
    world.load();
    world.at("Rotating")->setActive(true);
    MiniADdIcon_script* icon = world.widget("Rotating");
    // 200 frames are 4 s of game time, so the accepted pick has to come within the first interval.
    ASSERT_TRUE(world.runUntil([&] { return icon->isNicon; }, 200));
    EXPECT_EQ(icon->switchtempaddpackage, "com.example.citycoach");
    // The counter is back at 0, so the next search has its full number of tries again.
    EXPECT_EQ(icon->recursivecalls, 0);
}

}  // namespace
