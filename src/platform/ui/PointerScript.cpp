/*
 * Replays pointer input written as text. onCreate parses the steps once into parsed_, and onUpdate
 * counts updates and sends the steps due at that count to the scripted pointer source. Later edits
 * to steps have no effect until onCreate runs again.
 */
#include "platform/ui/PointerScript.h"

#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/UiSystem.h"

namespace engine {

BUSLINE_COMPONENT(PointerScript)

void PointerScript::describe(TypeBuilder<PointerScript>& t) {
    t.field("steps", &PointerScript::steps);
}

void PointerScript::onCreate() {
    static const std::map<std::string, Action> actions = {{"press", Action::Press},
                                                          {"move", Action::Move},
                                                          {"release", Action::Release},
                                                          {"tap", Action::Tap},
                                                          {"remove", Action::Remove}};
    parsed_.clear();
    for (const std::string& text : steps) {
        std::istringstream in(text);
        Step step{};
        std::string action, rest;
        in >> step.frame >> action >> step.id;
        auto it = actions.find(action);
        // updates_ is already 1 at the first comparison, so a frame below 1 could never match and
        // is rejected as malformed.
        bool ok = !in.fail() && it != actions.end() && step.frame >= 1;
        if (ok) step.action = it->second;
        bool positioned = ok && step.action != Action::Release && step.action != Action::Remove;
        if (positioned) in >> step.position.x >> step.position.y;
        // fail() has to be tested before reading rest, because running out of text there is the
        // good case. "5 release 0 10" is rejected, as "10" is left over.
        if (!ok || in.fail() || (in >> rest)) {
            Log::error(object().path() + ": PointerScript: bad step \"" + text + "\"");
            continue;
        }
        parsed_.push_back(step);
    }
}

void PointerScript::onUpdate() {
    // Counted before the UI lookup, so updates without a UI system still use up frames, and steps
    // due in them are not replayed later.
    ++updates_;
    UiSystem* ui = UiSystem::current();
    if (!ui) return;
    ScriptedPointerSource& pointers = ui->scriptedPointers();
    // Steps with the same frame are applied in list order, so a press followed by a release of one
    // id acts as a tap.
    for (const Step& s : parsed_) {
        if (s.frame != updates_) continue;
        switch (s.action) {
            case Action::Press:
                pointers.press(s.id, s.position);
                break;
            case Action::Move:
                pointers.moveTo(s.id, s.position);
                break;
            case Action::Release:
                pointers.release(s.id);
                break;
            case Action::Tap:
                pointers.tap(s.id, s.position);
                break;
            case Action::Remove:
                pointers.remove(s.id);
                break;
        }
    }
}

}  // namespace engine
