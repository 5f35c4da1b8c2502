#pragma once
// C++ listeners of a UI event (a button's click, a slider's new value, a
// pointer press on a graphic). A listener given an owner is dropped once the
// owner (an object or component) is destroyed, so a behaviour that listens
// to another's widget needs no clean-up.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

template <class... Args>
class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;

    // Adds a listener; returns an id for remove().
    int add(Listener listener, const Referenceable* owner = nullptr) {
        Entry e{nextId_++, std::move(listener), owner != nullptr, {}};
        if (owner) e.owner = owner->lifeToken();
        entries_.push_back(std::move(e));
        return entries_.back().id;
    }
    // Removes a listener by id; unknown ids are ignored.
    void remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

    // Calls every listener whose owner is still alive, in the order they were added.
    // Listeners added or removed during the call take effect next time.
    void invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.hasOwner && e.owner.expired(); });
        std::vector<Entry> current = entries_;
        for (const Entry& e : current)
            if (!e.hasOwner || !e.owner.expired()) e.listener(args...);
    }

  private:
    struct Entry {
        int id;
        Listener listener;
        bool hasOwner;
        std::weak_ptr<char> owner;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
