#pragma once
// Fetches one remote configuration document over HTTP GET (the engine's
// client) and hands the response text, or an error text, to its receiver:
// exactly one callback per handler, none when there is no network or the
// receiver is gone before the answer. A body that contains "site-info"
// (a web host's page for a missing file) counts as a failure. Create it
// with std::make_shared: the waiting routine keeps it alive.
#include <memory>
#include <string>

#include "ads/ArvestaNetworkHandlerDelegate.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/net/WebRequest.h"

namespace ArvestaAdSdk {

class NetworkHandler : public std::enable_shared_from_this<NetworkHandler> {
  public:
    // A handler that will answer receiver.
    explicit NetworkHandler(ArvestaNetworkHandlerDelegate* receiver);

    // The address to fetch; empty until seturl (an empty address ends in the error path).
    std::string url;
    // The receiver; cleared once the answer is delivered.
    engine::Ref<ArvestaNetworkHandlerDelegate> networkDelegate;

    // Takes the address of the current document type: Global -> QuillonAds::UR,
    // AGlobal -> QuillonAds::AUR; Local leaves it unchanged.
    void seturl();
    // Starts the request when the network is reachable (the value is not used);
    // otherwise logs "Internet Not Available..." and does nothing more.
    void Package(const std::string& value);
    // Issues the GET of url and starts the waiting routine on the receiver.
    void SendRequest();

  private:
    static engine::Routine WaitForRequest(std::shared_ptr<NetworkHandler> handler,
                                          engine::WebRequestPtr request);
};

}  // namespace ArvestaAdSdk
