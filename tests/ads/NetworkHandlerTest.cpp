// Downloads of configuration documents against a loopback server: one
// callback per handler, with the response text or the error text.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AdServer.h"
#include "ads/NetworkHandler.h"
#include "ads/QuillonAds.h"
#include "ads/Quillonlocal.h"
#include "ads/UtilsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/net/NetSystem.h"
#include "platform/net/Reachability.h"
#include "support/TestWorld.h"

namespace {

using ArvestaAdSdk::NetworkHandler;
using ArvestaAdSdk::QuillonAds;
using ArvestaAdSdk::UtilsSdk;
using ArvestaAdSdk::XML;

// Keeps one callback as the receiver got it, so that a test can check how many arrived, of which
// kind and with which text. The tests point a NetworkHandler at a local server, start it with
// Package() and run frames until the answer has come through the engine. The list of calls belongs
// to the fixture and not to the receiver, so it can still be read after the receiver is destroyed.
struct Call {
    bool success;
    std::string text;
};

// Records every callback into a list owned by the test (it may outlive the receiver).
class RecordingReceiver : public ArvestaNetworkHandlerDelegate {
  public:
    // Has to be set before a download starts, as both callbacks dereference it; handlerFor() does
    // so.
    std::vector<Call>* calls = nullptr;
    void NetworkCallFailure(const std::string& errorMsg) override {
        calls->push_back({false, errorMsg});
    }
    void NetworkCallSuccess(const std::string& data) override { calls->push_back({true, data}); }
};

}  // namespace

BUSLINE_COMPONENT(RecordingReceiver)

namespace {

class Download : public testing::Test {
  protected:
    // Reset before the test for a known start, and again afterwards so that its ad settings do not
    // reach the next one.
    void SetUp() override { adstest::resetAdState(); }
    void TearDown() override { adstest::resetAdState(); }

    // A handler for url whose receiver sits on a fresh object.
    std::shared_ptr<NetworkHandler> handlerFor(const std::string& url) {
        // The receiver gets an object of its own, so a test can destroy it while the handler lives
        // on.
        receiverObject = engine::Object::create("Receiver");
        auto* receiver = receiverObject->addComponent<RecordingReceiver>();
        receiver->calls = &calls;
        auto handler = std::make_shared<NetworkHandler>(receiver);
        // Assigned directly instead of through seturl(), which would take the address from the ad
        // settings.
        handler->url = url;
        return handler;
    }

    // Runs frames until pred holds, sleeping a little between them; false at the limit.
    bool runUntil(const std::function<bool()>& pred, int maxFrames = 3000) {
        // The transfer takes real time while the frames advance simulated time, so each round also
        // sleeps 2 ms. The full 3000 rounds last at least 6 s of real time.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            world.frames(1, 0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Counts a condition that came true during the last frame.
        return pred();
    }

    // Declared before world and therefore destroyed after it, so the server is still there while
    // the world shuts down.
    adstest::AdServer server;
    testsupport::TestWorld world;
    engine::Object* receiverObject = nullptr;
    std::vector<Call> calls;
};

struct DownloadCase {
    const char* name;
    // A function and not a string, because the cases are created before any fixture, and so before
    // the server and its port exist.
    std::function<std::string(adstest::AdServer&)> address;  // serves what it needs, gives the URL
    bool success;
    std::string text;       // the callback's text, or a part of it for failures
    std::string debugLine;  // start of the debug line after the answer
};

void PrintTo(const DownloadCase& c, std::ostream* out) {
    *out << c.name;
}

// Download already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DownloadCases : public Download, public testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadCases, DeliversExactlyOneCallback) {
    const DownloadCase& c = GetParam();
    UtilsSdk::isDebugOn = true;
    // Shortens the wait in the slow server case, and is set before Package() starts the transfer.
    engine::NetSystem::http().setTotalTimeout(std::chrono::milliseconds(300));
    auto handler = handlerFor(c.address(server));

    handler->Package("com.example.busline");
    ASSERT_TRUE(runUntil([&] { return !calls.empty(); }));
    // Runs on after the first callback, so that a second one would show up in the count.
    world.frames(5, 0.02);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].success, c.success);
    // A successful text must match in full, while an error text need only contain the expected
    // part, since its other wording may vary.
    if (c.success)
        EXPECT_EQ(calls[0].text, c.text);
    else
        EXPECT_NE(calls[0].text.find(c.text), std::string::npos) << calls[0].text;
    // The handler lets go of its receiver once the answer has been delivered.
    EXPECT_FALSE(handler->networkDelegate);
    const std::vector<std::string> lines = world.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "URL is: " + handler->url), lines.end());
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.starts_with(c.debugLine); }),
              lines.end());
}

INSTANTIATE_TEST_SUITE_P(
    NetworkHandler, DownloadCases,
    testing::Values(DownloadCase{"Success",
                                 [](adstest::AdServer& s) {
                                     s.serve("/doc", "b64document==");
                                     return s.url("/doc");
                                 },
                                 true, "b64document==", "WWW Ok!: b64document=="},
                    DownloadCase{"ErrorStatus",
                                 [](adstest::AdServer& s) {
                                     s.serve("/doc", "gone", 404);
                                     return s.url("/doc");
                                 },
                                 false, "404", "WWW Error: "},
                    DownloadCase{"SiteInfoPageMeansNoFile",
                                 [](adstest::AdServer& s) {
                                     // Served without an error status, like the Success case, yet
                                     // reported as a failure because of what the page contains.
                                     s.serve("/doc",
                                             "b64<div class=\"site-info\">Powered by a host</div>");
                                     return s.url("/doc");
                                 },
                                 false, "No Ad File Found", "URL is: "},
                    DownloadCase{"ConnectionRefused",
                                 [](adstest::AdServer&) {
                                     // Static, so that it outlives this function; the download
                                     // starts after the address has been returned.
                                     static adstest::ClosedPort closed;
                                     return "http://127.0.0.1:" + std::to_string(closed.port()) +
                                            "/doc";
                                 },
                                 false, "", "WWW Error: "},
                    DownloadCase{"SlowServerTimesOut",
                                 [](adstest::AdServer& s) {
                                     s.serveSlowly("/doc", "late");
                                     return s.url("/doc");
                                 },
                                 false, "timed out", "WWW Error: "},
                    DownloadCase{"EmptyAddress", [](adstest::AdServer&) { return std::string(); },
                                 false, "request refused", "WWW Error: "}),
    [](const testing::TestParamInfo<DownloadCase>& info) { return std::string(info.param.name); });

TEST_F(Download, AReceiverDestroyedBeforeTheAnswerGetsNoCallback) {
    server.serveSlowly("/doc", "late");
    auto handler = handlerFor(server.url("/doc"));
    handler->Package("com.example.busline");
    // Lets the request get under way before its receiver is destroyed.
    world.frames(2, 0.02);

    engine::destroy(receiverObject);
    server.release();
    // Waits until the request has reached the server and the client is idle; otherwise an empty
    // list could just mean that the answer was still on its way.
    ASSERT_TRUE(runUntil(
        [&] { return server.requests("/doc") == 1 && !engine::NetSystem::http().busy(); }));
    // Gives a finished answer further frames in which a callback could still be delivered.
    world.frames(5, 0.02);

    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(Download, WithoutNetworkNothingIsSentAndNobodyIsCalled) {
    server.serve("/doc", "b64document==");
    engine::Reachability::setMode(engine::ReachabilityMode::Off);
    auto handler = handlerFor(server.url("/doc"));

    handler->Package("com.example.busline");
    world.frames(20, 0.02);

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(server.requests("/doc"), 0);
    // The complete log is compared, so this one line is the sole sign of the skipped download; the
    // receiver does not even get a failure.
    EXPECT_EQ(world.lines(), std::vector<std::string>{"Internet Not Available..."});
}

TEST_F(Download, TheAddressFollowsTheDocumentType) {
    QuillonAds::UR = "https://ads.example.com/global";
    QuillonAds::AUR = "https://ads.example.com/account";
    // No receiver is needed, since choosing the address sends nothing.
    NetworkHandler handler(nullptr);
    handler.seturl();
    EXPECT_EQ(handler.url, "");  // Local: unchanged
    // The type is read anew on each seturl() call, so one handler can go through the types in
    // turn: AGlobal takes AUR, and Global then replaces it with UR.
    Quillonlocal::xmltype = XML::AGlobal;
    handler.seturl();
    EXPECT_EQ(handler.url, QuillonAds::AUR);
    Quillonlocal::xmltype = XML::Global;
    handler.seturl();
    EXPECT_EQ(handler.url, QuillonAds::UR);
}

}  // namespace
