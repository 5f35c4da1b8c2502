#pragma once
// A reference to an object or component that reads as null once its target
// is destroyed. Scene-file fields that point at other objects use it.
#include <memory>

namespace engine {

// Shared by everything a Ref can point at: a token that expires on destruction.
class Referenceable {
public:
    Referenceable() : life_(std::make_shared<char>(0)) {}
    Referenceable(const Referenceable&) : life_(std::make_shared<char>(0)) {}
    Referenceable& operator=(const Referenceable&) { return *this; }
    virtual ~Referenceable() = default;
    std::weak_ptr<char> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    // The target, or null when unset or destroyed.
    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? static_cast<const Referenceable*>(target)->lifeToken() : std::weak_ptr<char>();
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
