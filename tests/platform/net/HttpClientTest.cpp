/*
 * Checks HttpClient against a real HTTP server on loopback, mostly by starting a request with
 * get(), polling the client until it is done, and then comparing status, body, error text and the
 * error lines in the log. Failures take the same path as successes: a request that is refused, cut
 * off or timed out still ends as done, with failed() set and a reason in error(). The server is
 * shared by the tests of a suite, while the client and the log capture are new for each test, so
 * limits and logged lines do not carry over. Tests that redirect the streaming directory must put
 * it back themselves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "LoopbackServer.h"
#include "platform/core/Log.h"
#include "platform/files/Paths.h"
#include "platform/net/HttpClient.h"
#include "support/TestPaths.h"

namespace {

using engine::HttpClient;
using engine::RequestOptions;
using engine::WebRequest;
using nettest::errorLines;
using nettest::pollUntilDone;

class HttpClientTest : public testing::Test {
  protected:
    // Runs once per suite, not per test. The parameterized suites below inherit it, so each of
    // them starts its own server and stores it in the same static pointer; that works because
    // GoogleTest runs suites one after another.
    static void SetUpTestSuite() { server = std::make_unique<nettest::LoopbackServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    // Capture starts anew before each test, so the tests can compare errorLines() with an exact
    // count.
    void SetUp() override { engine::Log::startCapture(); }
    void TearDown() override { engine::Log::stopCapture(); }

    // Gets url and polls it to the end.
    std::shared_ptr<WebRequest> fetch(const std::string& url, RequestOptions options = {}) {
        auto request = client.get(url, std::move(options));
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and this
        // function returns one. If the polls run out, the caller gets the unfinished request and
        // its own checks fail too.
        EXPECT_TRUE(pollUntilDone(client, *request)) << url;
        return request;
    }

    // Static because the suite set-up is static and GoogleTest builds a new fixture object for
    // each test; the server has to outlive those objects.
    static std::unique_ptr<nettest::LoopbackServer> server;
    HttpClient client;
};
std::unique_ptr<nettest::LoopbackServer> HttpClientTest::server;

TEST_F(HttpClientTest, FetchesTextAndBinaryBodies) {
    auto text = fetch(server->url("/text"));
    EXPECT_FALSE(text->failed()) << text->error();
    EXPECT_EQ(text->error(), "");
    EXPECT_EQ(text->status(), 200);
    EXPECT_EQ(text->text(), "hello busline");
    EXPECT_FLOAT_EQ(text->progress(), 1.f);

    auto binary = fetch(server->url("/binary"));
    EXPECT_EQ(binary->error(), "");
    EXPECT_EQ(binary->bytes(), nettest::binaryBody());  // NULs and high bytes intact
    EXPECT_TRUE(errorLines().empty());
}

// An HTTP error counts as a failure although the transfer itself worked, so all three stay
// readable: the code, the status line as error text, and the body the server sent.
TEST_F(HttpClientTest, ErrorStatusFailsWithTheStatusLineAndKeepsTheBody) {
    struct Case {
        int code;
        const char* error;
    };
    for (Case c : {Case{404, "HTTP/1.1 404 Not Found"}, Case{403, "HTTP/1.1 403 Forbidden"},
                   Case{503, "HTTP/1.1 503 Service Unavailable"}}) {
        auto request = fetch(server->url("/status?code=" + std::to_string(c.code)));
        EXPECT_TRUE(request->failed());
        EXPECT_EQ(request->status(), c.code);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->text(), "status page");
    }
    // A status below 400 is an answer like any other.
    auto accepted = fetch(server->url("/status?code=202"));
    EXPECT_FALSE(accepted->failed()) << accepted->error();
    EXPECT_EQ(accepted->status(), 202);
}

TEST_F(HttpClientTest, ClosedPortFailsWithTheTransferError) {
    // Lives to the end of the test, so its port number can be compared with the error text below.
    nettest::ClosedPort closed;
    auto request = fetch("http://127.0.0.1:" + std::to_string(closed.port()) + "/text");
    EXPECT_TRUE(request->failed());
    // No response arrived, so there is no status code to report and 0 stands for that.
    EXPECT_EQ(request->status(), 0);
    // Looks just for the port in the error, which leaves the rest of the wording free.
    EXPECT_NE(request->error().find(std::to_string(closed.port())), std::string::npos)
        << request->error();
    EXPECT_TRUE(request->bytes().empty());
}

TEST_F(HttpClientTest, SlowServerEndsInATimeOut) {
    // The /slow route holds its answer for up to 10 s, so a limit of 150 ms runs out long before
    // it.
    client.setTotalTimeout(std::chrono::milliseconds(150));
    auto byClient = fetch(server->url("/slow"));
    EXPECT_TRUE(byClient->failed());
    EXPECT_NE(byClient->error().find("timed out"), std::string::npos) << byClient->error();

    // A per-request limit outranks the client's.
    client.setTotalTimeout(std::chrono::milliseconds(0));  // back to 30 s
    // With the client back at its default, the 150 ms set here is the limit that has to end the
    // request. Were it ignored, no time-out would come early and the route would answer "late"
    // after its 10 s.
    RequestOptions options;
    options.totalTimeout = std::chrono::milliseconds(150);
    auto byRequest = fetch(server->url("/slow"), options);
    EXPECT_TRUE(byRequest->failed());
    EXPECT_NE(byRequest->error().find("timed out"), std::string::npos) << byRequest->error();
}

struct CapCase {
    const char* name;
    const char* path;
    bool fits;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const CapCase& c, std::ostream* out) { *out << c.name; }
};

// Adds WithParamInterface instead of deriving from TestWithParam, because HttpClientTest already
// brings in testing::Test and a second copy of that base would be ambiguous.
class HttpClientCapTest : public HttpClientTest, public testing::WithParamInterface<CapCase> {};

TEST_P(HttpClientCapTest, BodyOverTheCapFailsWithAnErrorLine) {
    // The cap is inclusive: a body of 1000 bytes passes and one of 1001 fails.
    client.setMaxBodyBytes(1000);
    auto request = fetch(server->url(GetParam().path));
    if (GetParam().fits) {
        EXPECT_EQ(request->error(), "");
        EXPECT_EQ(request->bytes().size(), 1000u);
        EXPECT_TRUE(errorLines().empty());
    } else {
        EXPECT_TRUE(request->failed());
        EXPECT_EQ(request->error(), "response body larger than 1000 bytes");
        // An oversized body is dropped whole; the caller does not get its first 1000 bytes.
        EXPECT_TRUE(request->bytes().empty());
        ASSERT_EQ(errorLines().size(), 1u);
        EXPECT_NE(errorLines()[0].find(GetParam().path), std::string::npos) << errorLines()[0];
    }
}

// /bytes announces its length up front, while /chunked does not, so there the cap has to be
// applied to what has arrived. The route sends pieces of 700 bytes: n=1000 comes as 700 + 300 and
// fits, whereas n=50000 passes the cap within the second piece, at up to 1400 bytes.
INSTANTIATE_TEST_SUITE_P(Bodies, HttpClientCapTest,
                         testing::Values(CapCase{"ExactlyTheCap", "/bytes?n=1000", true},
                                         CapCase{"ChunkedAtTheCap", "/chunked?n=1000", true},
                                         CapCase{"OneOver", "/bytes?n=1001", false},
                                         CapCase{"ChunkedOver", "/chunked?n=50000", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, RequestOptionRaisesTheCapForOneRequest) {
    client.setMaxBodyBytes(1000);
    RequestOptions options;
    // Five times the client's cap, and exactly the size of the body, so the request's own limit
    // both replaces the client's and is inclusive as well.
    options.maxBodyBytes = 5000;
    auto request = fetch(server->url("/bytes?n=5000"), options);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->bytes().size(), 5000u);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOverHttpOnly) {
    auto followed = fetch(server->url("/redirect?to=/text"));
    EXPECT_EQ(followed->error(), "");
    EXPECT_EQ(followed->text(), "hello busline");

    // A redirect may not reach a local file, not even one the game could read by
    // a file address, nor another protocol.
    testsupport::TempDir dir;
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before any request could read it.
    std::ofstream(dir.path / "inside.txt") << "local";
    // Makes inside.txt a file that a direct file address may read, so its refusal below comes from
    // the redirect and not from the location of the file.
    engine::Paths::setStreamingDir(dir.path.string());
    for (std::string target :
         {"file://" + (dir.path / "inside.txt").string(), std::string("file:///etc/passwd"),
          "ftp://127.0.0.1:" + std::to_string(server->port()) + "/text"}) {
        // Restarts the capture for each target, so the count of one below belongs to this target
        // alone.
        engine::Log::startCapture();
        auto refused = fetch(server->url("/redirect?to=" + target));
        EXPECT_TRUE(refused->failed()) << target;
        EXPECT_TRUE(refused->bytes().empty()) << target;
        EXPECT_EQ(errorLines().size(), 1u) << target;
    }
    // The override is set through a static call and would otherwise still hold for later tests,
    // after the temporary directory has gone out of scope.
    engine::Paths::resetOverrides();
}

class HttpClientSchemeTest : public HttpClientTest,
                             public testing::WithParamInterface<const char*> {};

TEST_P(HttpClientSchemeTest, OtherSchemesAreRefusedWithAnErrorLine) {
    std::string url = GetParam();
    // Calls get() directly instead of fetch(), because the state before the first poll is part of
    // what is tested.
    auto request = client.get(url);
    EXPECT_FALSE(request->isDone());  // even a refusal is answered in poll()
    // A single poll has to be enough: nothing goes over the network for a refusal.
    client.poll();
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->failed());
    EXPECT_NE(request->error().find("refused"), std::string::npos) << request->error();
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find(url), std::string::npos) << errorLines()[0];
}

// Besides other protocols, the list has addresses without a scheme and a malformed one,
// "http:/text" with a single slash. They must be refused, not completed by guesswork.
INSTANTIATE_TEST_SUITE_P(Addresses, HttpClientSchemeTest,
                         testing::Values("ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                                         "dict://127.0.0.1/x", "scp://127.0.0.1/x",
                                         "localhost:80/text", "127.0.0.1/text", "", "http:/text",
                                         "javascript:alert(1)"));

// Mixes successes, an HTTP error, a dead port, refusals and a local file, and counts the callbacks
// to show that each kind of outcome is reported once.
TEST_F(HttpClientTest, EveryRequestCompletesExactlyOnce) {
    testsupport::TempDir dir;
    std::ofstream(dir.path / "a.txt") << "file body";
    engine::Paths::setStreamingDir(dir.path.string());
    nettest::ClosedPort closed;

    std::vector<std::string> urls = {server->url("/text"),
                                     server->url("/status?code=404"),
                                     "http://127.0.0.1:" + std::to_string(closed.port()) + "/",
                                     "ftp://127.0.0.1/",
                                     "file://" + (dir.path / "a.txt").string(),
                                     "file:///etc/passwd"};
    // One counter per address plus a last one for the chained request: six addresses give seven
    // counters, and calls.back() is index 6.
    std::vector<int> calls(urls.size() + 1, 0);
    std::vector<std::shared_ptr<WebRequest>> requests;
    std::shared_ptr<WebRequest> chained;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        RequestOptions options;
        // The index is captured by value because each callback runs after its loop pass has ended;
        // the counters are captured by reference and outlive the polling below.
        options.onDone = [&, i](const WebRequest& done) {
            EXPECT_TRUE(done.isDone());
            ++calls[i];
            if (i == 0) {  // a callback may start the next request
                RequestOptions next;
                next.onDone = [&](const WebRequest&) { ++calls.back(); };
                // Runs inside client.poll(), so the client has to accept a new request while it is
                // handing out results.
                chained = client.get(server->url("/binary"), next);
            }
        };
        requests.push_back(client.get(urls[i], options));
    }
    // Waits for the whole client instead of a list of requests, since the chained one does not
    // exist yet when polling starts.
    ASSERT_TRUE(nettest::pollUntilIdle(client));
    // Extra polls on an idle client give a repeated callback the chance to show up as a count of
    // 2.
    for (int i = 0; i < 20; ++i) client.poll();

    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], 1) << i;
    ASSERT_TRUE(chained);
    EXPECT_EQ(chained->bytes(), nettest::binaryBody());
    // Index 4 is the file address inside the streaming directory, which is read successfully when
    // asked for directly.
    EXPECT_EQ(requests[4]->text(), "file body");
    // A finished request keeps its outcome.
    EXPECT_FALSE(requests[0]->finish(500, {}, "late"));
    EXPECT_EQ(requests[0]->text(), "hello busline");
    engine::Paths::resetOverrides();
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndPollGoesOn) {
    RequestOptions throwing;
    // The exception must stay inside poll(): the request that threw still ends as done, the other
    // one still gets its body, and the text of the exception goes to the log.
    throwing.onDone = [](const WebRequest&) { throw std::runtime_error("boom"); };
    auto first = client.get(server->url("/text"), throwing);
    auto second = client.get(server->url("/binary"));
    ASSERT_TRUE(nettest::pollUntilIdle(client));
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(second->bytes(), nettest::binaryBody());
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("boom"), std::string::npos);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsPendingRequests) {
    int calls = 0;
    RequestOptions options;
    options.onDone = [&](const WebRequest&) { ++calls; };
    std::shared_ptr<WebRequest> slow, refused;
    {
        HttpClient shortLived;
        slow = shortLived.get(server->url("/slow"), options);
        refused = shortLived.get("ftp://127.0.0.1/", options);
        // A few polls are enough to answer the refusal, while /slow is still holding back its
        // response. The client is therefore destroyed with one finished and one pending request.
        for (int i = 0; i < 5; ++i) shortLived.poll();
        EXPECT_TRUE(refused->isDone());
        EXPECT_TRUE(shortLived.busy());
    }
    // The shared pointer keeps the request readable after its client is gone. The destructor marks
    // it as done with an error but does not run its callback, so the count below stays at 1.
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->error(), "request cancelled");
    EXPECT_EQ(calls, 1);  // only the refusal, answered before the end
}

}  // namespace
