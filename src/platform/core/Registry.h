#pragma once
// The registry of component types: each type registers its name, its fields
// and its named operations once, in a few lines:
//
//   static void describe(engine::TypeBuilder<Menu>& t) {
//       t.field("coins", &Menu::coins);            // int, float, bool, string, vectors,
//       t.field("bar", &Menu::bar);                // colours, Ref<Object>, Ref<Component type>,
//       t.op("PlayButtonClicked", &Menu::PlayButtonClicked);  // arrays of these
//       t.routine("Load", &Menu::Load);
//   }
//   BUSLINE_COMPONENT(Menu)   // in Menu.cpp
//
// Scene files, button bindings, delayed calls, routines by name and
// sendMessage all go through it; there is no other reflection.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldIo.h"
#include "platform/core/OperationArg.h"
#include "platform/core/Routine.h"

namespace engine {

using Json = nlohmann::json;

struct FieldInfo {
    std::string name;
    std::string kind;  // "int", "float", "array of Ref<Image>", ...
    // Checks the kind of a value without objects; returns an error message or "".
    std::function<std::string(const Json&)> check;
    // Reads a value into the component, resolving references; error message or "".
    std::function<std::string(Component&, const Json&, const ObjectResolver&)> apply;
    // Copies the value from one component to another of the same type.
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool isRoutine = false;
    std::function<void(Component&, const OperationArg&)> call;
    std::function<Routine(Component&, const OperationArg&)> start;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    uint8_t frameHooks = AllFrameHooks;  // what instances made by `create` override
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::map<std::string, OperationInfo> operations;

    const FieldInfo* field(const std::string& fieldName) const;
    const OperationInfo* operation(const std::string& opName) const;
};

class Registry {
public:
    // Registers type T under `name`, calling T::describe when it has one.
    template <class T>
    static bool define(const char* name);
    // The type registered under `name`, or null.
    static const TypeInfo* find(const std::string& name);
    static const TypeInfo* find(const std::type_index& type);
    static std::vector<const TypeInfo*> all();

private:
    static TypeInfo& add(const std::string& name, std::type_index type);
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field read from scene files and copied by instantiate().
    template <class C, class M>
    TypeBuilder& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.kind = FieldTraits<M>::kind();
        f.check = [](const Json& j) {
            M scratch{};
            return FieldTraits<M>::read(j, scratch, nullptr);
        };
        f.apply = [member](Component& c, const Json& j, const ObjectResolver& r) {
            return FieldTraits<M>::read(j, static_cast<C&>(static_cast<T&>(c)).*member, &r);
        };
        f.copy = [member](const Component& src, Component& dst, const CloneMap& map) {
            FieldTraits<M>::copy(static_cast<const C&>(static_cast<const T&>(src)).*member,
                                 static_cast<C&>(static_cast<T&>(dst)).*member, map);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // An enum field, given in scene files by name or by its number.
    template <class C, class E>
    TypeBuilder& field(const char* name, E C::*member, std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E>);
        FieldInfo f;
        f.name = name;
        f.kind = "enum";
        auto read = [names](const Json& j, E& out) -> std::string {
            int number = 0;
            if (fieldio::readInt(j, number).empty()) {
                // A stored number is the enum's value.
                for (const auto& [n, v] : names)
                    if (static_cast<int>(v) == number) {
                        out = v;
                        return "";
                    }
                return "no value numbered " + std::to_string(number);
            }
            std::string text;
            if (std::string err = fieldio::readString(j, text); !err.empty()) return err;
            for (const auto& [n, v] : names)
                if (n == text) {
                    out = v;
                    return "";
                }
            std::string known;
            for (const auto& [n, v] : names) known += (known.empty() ? "" : ", ") + n;
            return "unknown value \"" + text + "\" (one of: " + known + ")";
        };
        f.check = [read](const Json& j) {
            E scratch{};
            return read(j, scratch);
        };
        f.apply = [read, member](Component& c, const Json& j, const ObjectResolver&) {
            return read(j, static_cast<C&>(static_cast<T&>(c)).*member);
        };
        f.copy = [member](const Component& src, Component& dst, const CloneMap&) {
            static_cast<C&>(static_cast<T&>(dst)).*member =
                static_cast<const C&>(static_cast<const T&>(src)).*member;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // An operation callable by name, with no argument or one int, float, string or object.
    template <class C>
    TypeBuilder& op(const char* name, void (C::*fn)()) {
        return addOp<C>(name, ArgKind::None, [fn](C& c, const OperationArg&) { (c.*fn)(); });
    }
    template <class C>
    TypeBuilder& op(const char* name, void (C::*fn)(int)) {
        return addOp<C>(name, ArgKind::Int, [fn](C& c, const OperationArg& a) { (c.*fn)(a.asInt()); });
    }
    template <class C>
    TypeBuilder& op(const char* name, void (C::*fn)(float)) {
        return addOp<C>(name, ArgKind::Float, [fn](C& c, const OperationArg& a) { (c.*fn)(a.asFloat()); });
    }
    template <class C>
    TypeBuilder& op(const char* name, void (C::*fn)(const std::string&)) {
        return addOp<C>(name, ArgKind::String, [fn](C& c, const OperationArg& a) { (c.*fn)(a.asString()); });
    }
    template <class C>
    TypeBuilder& op(const char* name, void (C::*fn)(Object*)) {
        return addOp<C>(name, ArgKind::Object, [fn](C& c, const OperationArg& a) { (c.*fn)(a.asObject()); });
    }

    // A routine startable by name (startRoutine("Load")).
    template <class C>
    TypeBuilder& routine(const char* name, Routine (C::*fn)()) {
        return addRoutine<C>(name, ArgKind::None, [fn](C& c, const OperationArg&) { return (c.*fn)(); });
    }
    template <class C>
    TypeBuilder& routine(const char* name, Routine (C::*fn)(float)) {
        return addRoutine<C>(name, ArgKind::Float,
                             [fn](C& c, const OperationArg& a) { return (c.*fn)(a.asFloat()); });
    }
    template <class C>
    TypeBuilder& routine(const char* name, Routine (C::*fn)(const std::string&)) {
        return addRoutine<C>(name, ArgKind::String,
                             [fn](C& c, const OperationArg& a) { return (c.*fn)(a.asString()); });
    }

    // The same builder seen as one for a base class, for a base's describe().
    template <class Base>
    TypeBuilder<Base> as() {
        static_assert(std::is_base_of_v<Base, T>);
        return TypeBuilder<Base>(info_);
    }

private:
    template <class C, class F>
    TypeBuilder& addOp(const char* name, ArgKind kind, F fn) {
        static_assert(std::is_base_of_v<C, T>);
        OperationInfo op;
        op.name = name;
        op.arg = kind;
        op.call = [fn](Component& c, const OperationArg& a) { fn(static_cast<C&>(static_cast<T&>(c)), a); };
        info_.operations[name] = std::move(op);
        return *this;
    }
    template <class C, class F>
    TypeBuilder& addRoutine(const char* name, ArgKind kind, F fn) {
        static_assert(std::is_base_of_v<C, T>);
        OperationInfo op;
        op.name = name;
        op.arg = kind;
        op.isRoutine = true;
        op.start = [fn](Component& c, const OperationArg& a) { return fn(static_cast<C&>(static_cast<T&>(c)), a); };
        op.call = [name = std::string(name)](Component& c, const OperationArg& a) { c.startRoutine(name, a); };
        info_.operations[name] = std::move(op);
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::describe(b); };

template <class T>
bool Registry::define(const char* name) {
    TypeInfo& info = add(name, typeid(T));
    if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::make_unique<T>(); };
    info.frameHooks = frameHooksOf<T>();
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (Describable<T>) {
        TypeBuilder<T> builder(info);
        T::describe(builder);
    }
    return true;
}

}  // namespace engine

#define BUSLINE_COMPONENT(T) \
    [[maybe_unused]] static const bool busline_registered_##T = ::engine::Registry::define<T>(#T);

#include "platform/core/Object.h"

namespace engine {

template <class T>
std::string FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::kind() {
    const TypeInfo* info = typeInfoFor(typeid(T));
    return info ? info->name : "component";
}

template <class T>
void FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::copy(const Ref<T>& src, Ref<T>& dst,
                                                                                  const CloneMap& map) {
    const Component* original = src.get();
    void* mapped = fieldio::remap(original, map);
    dst = mapped ? static_cast<T*>(static_cast<Component*>(mapped)) : src.get();
}

template <class T>
std::string FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::read(const nlohmann::json& j,
                                                                                        Ref<T>& out,
                                                                                        const ObjectResolver* r) {
    Object* target = nullptr;
    if (std::string err = fieldio::readObject(j, target, r); !err.empty()) return err;
    if (!target) {
        out = nullptr;
        return "";
    }
    T* c = target->component<T>();
    if (!c) return fieldio::missingComponent(*target, kind().c_str());
    out = c;
    return "";
}

}  // namespace engine
