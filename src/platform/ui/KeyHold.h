#pragma once
// A key that holds the on-screen control it sits on: while the object is
// active in the hierarchy, the key going down gives the object's pointer
// receivers (its PointerHandler) a pointer down, the key going up a pointer
// up, as a finger on the control would. A control hidden while its key is
// held gets the pointer up as it goes. A hidden control ignores its key.
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/PointerEvent.h"

namespace engine {

class KeyHold : public Behaviour {
  public:
    std::string key;  // SDL's key name ("N")

    static void describe(TypeBuilder<KeyHold>& t) { t.field("key", &KeyHold::key); }

    void onUpdate() override;
    void onDeactivate() override;

    bool held() const { return held_; }

  private:
    void send(PointerEventKind kind, bool hiding = false);
    bool held_ = false;
};

}  // namespace engine
