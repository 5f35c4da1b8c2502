/*
 * Sorts each requested address into refusal, disk read or libcurl transfer, and lets poll() bring
 * all three to an end. Refusals and files wait in localAnswers, while a network request becomes a
 * Transfer whose address libcurl keeps for its callbacks. Each poll() first empties the local
 * queue, then drives the multi handle and reads its completion messages. A request gets its
 * outcome through finish() before its onDone runs, and an onDone may call get() again because the
 * entries being delivered have already left the client's lists.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/files/Paths.h"
#include "platform/net/FileUrl.h"

namespace engine {
namespace {

using Callback = std::function<void(const WebRequest&)>;

// libcurl wants one global set-up per process, before the first handle.
bool initCurlOnce() {
    // A function-local static runs its initialiser once, so later clients reuse the first result,
    // a failure included.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

enum class Scheme { Network, File, Refused };

Scheme schemeOf(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return Scheme::Refused;
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return Scheme::Refused;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme == "file") return Scheme::File;
    if ((scheme == "http" || scheme == "https") && url.substr(colon + 1).starts_with("//"))
        return Scheme::Network;
    return Scheme::Refused;
}

// Log-safe copy of outside text: control characters become '?', long text is cut.
std::string printable(std::string_view text, std::size_t maxLength = 300) {
    std::string out;
    for (char c : text.substr(0, maxLength)) {
        unsigned char u = static_cast<unsigned char>(c);
        // Line breaks are among the replaced characters, so one address cannot spread over several
        // log lines. Bytes from 0x80 up pass through, which leaves UTF-8 text readable.
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > maxLength) out += "...";
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

// Other codes give an empty string, not null: statusError builds a string_view from the result,
// which a null pointer would break.
const char* reasonPhrase(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 410:
            return "Gone";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

// "HTTP/1.1 404 Not Found" as the server sent it; HTTP/2 sends no reason
// phrase, so a known one is added ("HTTP/2 404 Not Found").
std::string statusError(std::string_view statusLine, long status) {
    const std::string code = formatNumber(status);
    std::string text = printable(trimmed(statusLine), 200);
    if (text.empty()) text.append("HTTP ").append(code);
    std::string_view reason = reasonPhrase(status);
    // Only a line that ends in the code gets the phrase: "HTTP/2 503" becomes "HTTP/2 503 Service
    // Unavailable", whereas a line with the server's own wording is left alone.
    if (text.ends_with(code) && !reason.empty()) text.append(" ").append(reason);
    return text;
}

// One network request in flight. libcurl holds raw pointers to this object and to errorBuffer, so
// it lives on the heap behind a unique_ptr and must stay in place until its easy handle is cleaned
// up; the list may still move the unique_ptr itself.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    Callback onDone;
    CURL* easy = nullptr;
    std::size_t maxBody = 0;
    std::vector<std::uint8_t> body;
    std::string statusLine;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// A request answered without curl, finished at the next poll: a refusal, or a
// streaming-folder file to read.
struct LocalAnswer {
    std::shared_ptr<WebRequest> request;
    Callback onDone;
    // Empty means that file is to be read; otherwise this text becomes the request's error and
    // file is not used.
    std::string refusal;
    std::filesystem::path file;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t length = size * count;
    // Comparing with the room left avoids an overflowing sum, and body never exceeds maxBody, so
    // the subtraction cannot wrap. With a maxBody of 100 and 90 bytes held, 10 more fit and 11
    // abort.
    if (length > transfer->maxBody - transfer->body.size()) {
        // Lets finishTransfer tell this abort from other write errors, which carry the same result
        // code.
        transfer->overCap = true;
        return 0;  // anything but length aborts the transfer
    }
    transfer->body.insert(transfer->body.end(), data, data + length);
    return length;
}

// libcurl passes one header line per call, without a terminating NUL, hence the explicit length.
// Returning the full length tells it to carry on.
std::size_t readHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    // Every response of a redirect chain starts with its status line; the last one counts.
    if (line.starts_with("HTTP/")) transfer->statusLine = std::string(trimmed(line));
    return size * count;
}

int onProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
               curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    // The total is 0 while no length is known, and dividing by it would be meaningless; progress
    // then stays where it was.
    if (downloadTotal > 0)
        transfer->request->setProgress(static_cast<float>(downloaded) /
                                       static_cast<float>(downloadTotal));
    return 0;
}

// Exceptions stop here, so one failing callback does not keep poll() from serving the remaining
// requests.
void deliver(const std::shared_ptr<WebRequest>& request, const Callback& onDone) {
    if (!onDone) return;
    try {
        onDone(*request);
    } catch (const std::exception& e) {
        Log::error("web request callback failed: " + std::string(e.what()));
    } catch (...) {
        Log::error("web request callback failed");
    }
}

std::string readFileInto(const std::filesystem::path& path, std::vector<std::uint8_t>& body) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in || !std::filesystem::is_regular_file(path, error))
        return "cannot read file " + path.string();
    body.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size()));
    // A file that shrank after its size was taken gives a short read and fails as a whole instead
    // of passing on partial data. An empty file reads 0 of 0 bytes and succeeds.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        body.clear();
        return "cannot read file " + path.string();
    }
    return {};
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::vector<LocalAnswer> localAnswers;
    std::chrono::milliseconds connectTimeout = defaultConnectTimeout;
    std::chrono::milliseconds totalTimeout = defaultTotalTimeout;
    std::size_t maxBody = defaultMaxBodyBytes;

    // Logs at once but leaves the request unfinished until the next poll(), so the caller already
    // holds the pointer when onDone runs.
    void refuse(const std::shared_ptr<WebRequest>& request, Callback onDone,
                const std::string& why) {
        Log::error("web request refused (" + why + "): " + printable(request->url()));
        localAnswers.push_back({request, std::move(onDone), "request refused: " + why, {}});
    }

    // Sets up one transfer; an empty text on success, else why it could not start.
    std::string start(Transfer& transfer, const RequestOptions& options) {
        CURL* easy = transfer.easy;
        // Both limits are fixed here for this transfer; a later change to the client's settings
        // does not reach it.
        auto timeout = options.totalTimeout.count() > 0 ? options.totalTimeout : totalTimeout;
        transfer.maxBody = options.maxBodyBytes > 0 ? options.maxBodyBytes : maxBody;
        // The protocol limits are what keeps redirects on http and https; a libcurl
        // that does not take them must not fetch anything.
        if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK)
            return "this libcurl cannot restrict protocols";
        curl_easy_setopt(easy, CURLOPT_URL, transfer.request->url().c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 requires the certificate to match the host name; checking the peer alone would accept
        // a valid certificate issued for another host.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the cap counts decoded bytes
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Busline/" BUSLINE_VERSION);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, readHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
        // libcurl keeps progress reports off by default, and onProgress would not be called
        // without this.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) return "cannot add the transfer";
        return {};
    }

    // A refusal skips the disk. Both kinds finish with status 0, since there is no HTTP response
    // behind them.
    void finishLocal(LocalAnswer& answer) {
        std::vector<std::uint8_t> body;
        std::string error = answer.refusal;
        if (error.empty()) error = readFileInto(answer.file, body);
        answer.request->finish(0, std::move(body), std::move(error));
        deliver(answer.request, answer.onDone);
    }

    // Settles the outcome but does not run onDone; poll() does that once the transfer is off the
    // list. The order of the tests matters: an exceeded cap also arrives as a failed result, and
    // would otherwise be reported as a plain write error.
    void finishTransfer(Transfer& transfer, CURLcode result) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        const std::string& url = transfer.request->url();
        std::vector<std::uint8_t> body = std::move(transfer.body);
        std::string error;
        if (transfer.overCap) {
            error = "response body larger than " +
                    formatNumber(static_cast<long long>(transfer.maxBody)) + " bytes";
            Log::error("web request stopped (" + error + "): " + printable(url));
            body.clear();
        } else if (result != CURLE_OK) {
            // errorBuffer holds the more specific text when libcurl wrote one; curl_easy_strerror
            // has just a general text for the code.
            error = transfer.errorBuffer[0] ? std::string(trimmed(transfer.errorBuffer))
                                            : std::string(curl_easy_strerror(result));
            body.clear();
            // Only http and https get this far, so this is a redirect elsewhere.
            if (result == CURLE_UNSUPPORTED_PROTOCOL)
                Log::error("web request refused (" + printable(error) + "): " + printable(url));
        } else if (status >= 400) {
            // libcurl counts a 404 as a completed transfer, so the status is tested separately.
            // The body is kept here, unlike in the branches above.
            error = statusError(transfer.statusLine, status);
        }
        transfer.request->finish(status, std::move(body), std::move(error));
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    if (initCurlOnce()) impl_->multi = curl_multi_init();
    if (!impl_->multi) Log::error("web requests unavailable: libcurl did not start");
}

// Easy handles leave the multi handle and are cleaned up before curl_multi_cleanup, the order
// libcurl asks for. Callers may still hold the request pointers, so each request is finished and
// nobody waits forever.
HttpClient::~HttpClient() {
    for (auto& transfer : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
        transfer->request->finish(0, {}, "request cancelled");
    }
    for (LocalAnswer& answer : impl_->localAnswers)
        answer.request->finish(0, {}, "request cancelled");
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<WebRequest> HttpClient::get(const std::string& url, RequestOptions options) {
    auto request = std::make_shared<WebRequest>(url);
    switch (schemeOf(url)) {
        case Scheme::Refused:
            impl_->refuse(request, std::move(options.onDone),
                          "only http, https and streaming-folder file addresses are fetched");
            break;
        case Scheme::File: {
            std::optional<std::filesystem::path> path = FileUrl::localPath(url);
            std::optional<std::filesystem::path> inside;
            // The resolved path is what gets queued, so the later read uses the location that was
            // checked and not the spelling in the address.
            if (path) inside = FileUrl::resolveInside(*path, Paths::streamingDir());
            if (!inside)
                impl_->refuse(request, std::move(options.onDone),
                              "file address outside the streaming-assets folder");
            else
                impl_->localAnswers.push_back({request, std::move(options.onDone), {}, *inside});
            break;
        }
        case Scheme::Network: {
            CURL* easy = impl_->multi ? curl_easy_init() : nullptr;
            if (!easy) {
                impl_->refuse(request, std::move(options.onDone), "libcurl unavailable");
                break;
            }
            auto transfer = std::make_unique<Transfer>();
            transfer->request = request;
            transfer->onDone = std::move(options.onDone);
            transfer->easy = easy;
            std::string problem = impl_->start(*transfer, options);
            if (!problem.empty()) {
                // Transfer does not release its handle on destruction, so that happens here. Its
                // onDone is still filled, as start() does not touch it, and moves on to the
                // refusal.
                curl_easy_cleanup(easy);
                impl_->refuse(request, std::move(transfer->onDone), problem);
                break;
            }
            impl_->transfers.push_back(std::move(transfer));
            break;
        }
    }
    return request;
}

void HttpClient::poll() {
    // The list is taken out first, so a refusal or file request made by an onDone lands in the
    // member and waits for the next poll() instead of changing the vector being walked.
    std::vector<LocalAnswer> answers = std::move(impl_->localAnswers);
    impl_->localAnswers.clear();
    for (LocalAnswer& answer : answers) impl_->finishLocal(answer);

    if (!impl_->multi || impl_->transfers.empty()) return;
    int running = 0;
    CURLMcode code = curl_multi_perform(impl_->multi, &running);
    if (code != CURLM_OK) Log::error("web requests: " + std::string(curl_multi_strerror(code)));

    // Collect first, then finish: an onDone may start new requests.
    std::vector<std::unique_ptr<Transfer>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(impl_->transfers.begin(), impl_->transfers.end(),
                               [&](const auto& t) { return t->easy == message->easy_handle; });
        if (it == impl_->transfers.end()) continue;
        // The result is read before the handle is removed, because curl_multi_remove_handle
        // invalidates the memory that message points to.
        impl_->finishTransfer(**it, message->data.result);
        curl_multi_remove_handle(impl_->multi, (*it)->easy);
        curl_easy_cleanup((*it)->easy);
        (*it)->easy = nullptr;
        finished.push_back(std::move(*it));
        // This erases just an emptied pointer; the Transfer lives on in finished until its
        // callback has run.
        impl_->transfers.erase(it);
    }
    for (auto& transfer : finished) deliver(transfer->request, transfer->onDone);
}

// Local answers count too, so a refused request keeps this true until poll() takes it up.
bool HttpClient::busy() const {
    return !impl_->transfers.empty() || !impl_->localAnswers.empty();
}

void HttpClient::setConnectTimeout(std::chrono::milliseconds timeout) {
    impl_->connectTimeout = timeout.count() > 0 ? timeout : defaultConnectTimeout;
}

void HttpClient::setTotalTimeout(std::chrono::milliseconds timeout) {
    impl_->totalTimeout = timeout.count() > 0 ? timeout : defaultTotalTimeout;
}

void HttpClient::setMaxBodyBytes(std::size_t bytes) {
    impl_->maxBody = bytes > 0 ? bytes : defaultMaxBodyBytes;
}

}  // namespace engine
