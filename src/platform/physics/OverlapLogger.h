#pragma once
// A diagnostic behaviour that writes the physics events its object receives
// to the log: "LABEL overlap begin NAME tag TAG", "... end ...", "... stay ..."
// (only with logStay) and "LABEL contact NAME tag TAG". Used by headless
// scene checks.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace engine {

class OverlapLogger : public Behaviour {
  public:
    std::string label = "overlap";
    bool logStay = false;

    static void describe(TypeBuilder<OverlapLogger>& t) {
        t.field("label", &OverlapLogger::label);
        t.field("logStay", &OverlapLogger::logStay);
    }

    void onOverlapBegin(Collider& other) override;
    void onOverlapStay(Collider& other) override;
    void onOverlapEnd(Collider& other) override;
    void onContact(Contact& contact) override;

  private:
    void say(const std::string& what, const Collider& other) const;
};

}  // namespace engine
