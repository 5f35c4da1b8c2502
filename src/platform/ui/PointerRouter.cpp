/*
 * Compares each pointer with the state kept under its id and turns the difference into calls on UI
 * objects. For each pointer, process() raycasts, builds the chain from the hit object to the root,
 * updates hover, then handles a press or drag, and the release last. Targets are chosen at the
 * press and stay in State until the release. Handlers run arbitrary code during delivery, so
 * objects are held as Ref and checked again before use.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerReceiver.h"

namespace engine {
namespace {

bool hasReceiver(const Object& object, PointerEventKind kind) {
    for (const auto& c : object.allComponents())
        if (auto* r = dynamic_cast<PointerReceiver*>(c.get());
            r && c->isActiveAndEnabled() && r->receivesPointer(kind))
            return true;
    return false;
}

// Hit object first, root last; a null hit gives an empty chain, which hover() treats as having
// left everything.
std::vector<Ref<Object>> chainOf(Object* hit) {
    std::vector<Ref<Object>> chain;
    for (Object* o = hit; o; o = o->parent()) chain.emplace_back(o);
    return chain;
}

bool contains(const std::vector<Ref<Object>>& chain, const Object* object) {
    return std::any_of(chain.begin(), chain.end(),
                       [&](const Ref<Object>& r) { return r.get() == object; });
}

Object* firstReceiver(const std::vector<Ref<Object>>& chain, PointerEventKind kind) {
    for (const Ref<Object>& r : chain)
        if (Object* o = r.get(); o && o->activeInHierarchy() && hasReceiver(*o, kind)) return o;
    return nullptr;
}

}  // namespace

Object* PointerRouter::receiverFor(Object* object, PointerEventKind kind) {
    for (Object* o = object; o; o = o->parent())
        if (o->activeInHierarchy() && hasReceiver(*o, kind)) return o;
    return nullptr;
}

void PointerRouter::deliver(Object* object, PointerEventKind kind, const PointerEvent& event) {
    if (!object || !object->activeInHierarchy()) return;
    // The receivers are collected before any of them is called, because a handler may add or
    // remove components and so change the list being walked.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object->allComponents())
        if (dynamic_cast<PointerReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        auto* r = dynamic_cast<PointerReceiver*>(c);
        // Checked again for each receiver, since an earlier one may have disabled or destroyed it.
        // The null test on c must come first: r is null whenever c is.
        if (!c || !c->isActiveAndEnabled() || !r->receivesPointer(kind)) continue;
        if (Engine* engine = Engine::currentOrNull())
            engine->safeCall(*c, pointerEventName(kind), [&] { r->onPointer(kind, event); });
        else
            r->onPointer(kind, event);
    }
}

void PointerRouter::hover(State& state, const std::vector<Ref<Object>>& chain,
                          const PointerEvent& event) {
    std::vector<Ref<Object>> old = std::move(state.hoverChain);
    // Stored before any event goes out, so handlers run with the new chain already in place. Going
    // from {A, P} to {B, P} sends Exit to A and Enter to B, and nothing to P.
    state.hoverChain = chain;
    for (const Ref<Object>& r : old)
        if (Object* o = r.get(); o && !contains(chain, o))
            deliver(o, PointerEventKind::Exit, event);
    // Walked backwards so that parents get Enter before their children; Exit above runs from child
    // to parent.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (Object* o = it->get(); o && !contains(old, o))
            deliver(o, PointerEventKind::Enter, event);
}

void PointerRouter::release(State& state, const PointerEvent& event, bool click,
                            const std::vector<Ref<Object>>& chain) {
    Object* pressed = state.pressTarget.get();
    Object* clickTarget = state.clickTarget.get();
    // The press is cleared before Up and Click are delivered, so anyPressed() called from those
    // handlers no longer counts this pointer.
    state.pressed = false;
    state.pressTarget = nullptr;
    state.dragTarget = nullptr;
    state.clickTarget = nullptr;
    deliver(pressed, PointerEventKind::Up, event);
    // The chain is searched after Up has run, so an Up handler that disables or hides the click
    // target also cancels the Click.
    if (click && clickTarget && firstReceiver(chain, PointerEventKind::Click) == clickTarget)
        deliver(clickTarget, PointerEventKind::Click, event);
}

void PointerRouter::process(const std::vector<UiPointer>& pointers, const Raycast& raycast) {
    std::set<int> seen;
    for (const UiPointer& p : pointers) {
        seen.insert(p.id);
        State& s = states_[p.id];
        Object* hit = raycast ? raycast(p.position) : nullptr;
        // Any hit counts here, even a graphic without a receiver.
        s.overUi = hit != nullptr;
        std::vector<Ref<Object>> chain = chainOf(hit);
        PointerEvent e{p.id, p.position, p.position - s.lastPosition, s.pressPosition};
        hover(s, chain, e);

        if (p.wentDown) {
            // Ends the old press first, while e still carries its press position, so each Down is
            // paired with one Up.
            if (s.pressed) release(s, e, false, chain);  // the source missed a release
            s.pressed = true;
            s.pressPosition = s.lastPosition = p.position;
            e.pressPosition = p.position;
            // A press starts a new movement, so the jump from the last position is not reported as
            // delta.
            e.delta = glm::vec2(0.f);
            Object* down = firstReceiver(chain, PointerEventKind::Down);
            s.pressTarget = down;
            s.dragTarget = firstReceiver(chain, PointerEventKind::Drag);
            s.clickTarget = firstReceiver(chain, PointerEventKind::Click);
            deliver(down, PointerEventKind::Down, e);
        } else if (s.pressed && p.position != s.lastPosition) {
            // Goes to the target picked at the press even when the pointer has since left it.
            deliver(s.dragTarget.get(), PointerEventKind::Drag, e);
        }
        s.lastPosition = p.position;
        // Tested after the press branch, so a tap within one frame gives Down, Up and Click in a
        // single pass. A pointer that is merely no longer down, without wentUp, gets Up but no
        // Click.
        if (s.pressed && (p.wentUp || !p.down)) release(s, e, p.wentUp, chain);
    }
    // Pointers absent from this frame: a held one gets Up, then the empty chain sends Exit to
    // everything it hovered, and its state is dropped.
    for (auto it = states_.begin(); it != states_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        State& s = it->second;
        PointerEvent e{it->first, s.lastPosition, glm::vec2(0.f), s.pressPosition};
        if (s.pressed) release(s, e, false, {});
        hover(s, {}, e);
        it = states_.erase(it);
    }
}

bool PointerRouter::isOverUi(int pointerId) const {
    auto it = states_.find(pointerId);
    return it != states_.end() && it->second.overUi;
}

// Counts a press wherever it landed, since process() sets pressed even when nothing was hit.
bool PointerRouter::anyPressed() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const auto& s) { return s.second.pressed; });
}

}  // namespace engine
