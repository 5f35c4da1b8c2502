#pragma once
// The receiver of a configuration download (NetworkHandler): a behaviour
// whose object also owns the routine that waits for the answer, so a
// receiver destroyed or deactivated before the answer gets no callback.
#include <string>

#include "platform/core/Component.h"

class ArvestaNetworkHandlerDelegate : public engine::Behaviour {
  public:
    // The download failed: the HTTP client's error text, or "No Ad File Found".
    virtual void NetworkCallFailure(const std::string& errorMsg) = 0;
    // The download succeeded: the response text, still encrypted.
    virtual void NetworkCallSuccess(const std::string& data) = 0;
};
