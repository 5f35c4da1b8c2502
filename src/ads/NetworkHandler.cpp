/*
 * Fetches a configuration address with one GET and passes the outcome to a delegate. Call seturl
 * first, since it picks the address from Quillonlocal::xmltype, then Package, which checks the
 * network and calls SendRequest. The waiting routine runs on the delegate but shares ownership of
 * the handler, so url and networkDelegate stay readable after the wait.
 */
#include "ads/NetworkHandler.h"

#include "ads/QuillonAds.h"
#include "ads/Quillonlocal.h"
#include "ads/UtilsSdk.h"
#include "platform/core/Log.h"
#include "platform/net/NetSystem.h"

namespace ArvestaAdSdk {

NetworkHandler::NetworkHandler(ArvestaNetworkHandlerDelegate* receiver)
    : networkDelegate(receiver) {}

void NetworkHandler::seturl() {
    switch (Quillonlocal::xmltype) {
        case XML::Global:
            url = QuillonAds::UR;
            break;
        case XML::AGlobal:
            url = QuillonAds::AUR;
            break;
        case XML::Local:
            break;
    }
}

void NetworkHandler::Package(const std::string&) {
    if (UtilsSdk::isInternetConnected())
        SendRequest();
    else
        engine::Log::info("Internet Not Available...");
}

void NetworkHandler::SendRequest() {
    engine::WebRequestPtr request = engine::NetSystem::http().get(url);
    UtilsSdk::Log("URL is: " + url);
    if (ArvestaNetworkHandlerDelegate* receiver = networkDelegate.get())
        receiver->startRoutine(WaitForRequest(shared_from_this(), std::move(request)),
                               "WaitForRequest");
}

// Both parameters are taken by value: a coroutine keeps its own copies, while references could
// dangle once SendRequest returns.
engine::Routine NetworkHandler::WaitForRequest(std::shared_ptr<NetworkHandler> handler,
                                               engine::WebRequestPtr request) {
    co_await engine::waitFor(request);
    // The routine ends with its receiver, so the receiver is still there.
    ArvestaNetworkHandlerDelegate* receiver = handler->networkDelegate.get();
    if (!receiver) co_return;
    if (request->failed()) {
        UtilsSdk::Log("WWW Error: " + request->error());
        receiver->NetworkCallFailure(request->error());
    } else if (std::string text = request->text(); text.find("site-info") != std::string::npos) {
        UtilsSdk::Log("URL is: " + handler->url);
        receiver->NetworkCallFailure("No Ad File Found");
    } else {
        UtilsSdk::Log("WWW Ok!: " + text);
        receiver->NetworkCallSuccess(text);
    }
    // Cleared after the callback returns, so networkDelegate is still set while the receiver
    // handles the answer.
    handler->networkDelegate = nullptr;
}

}  // namespace ArvestaAdSdk
