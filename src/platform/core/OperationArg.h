#pragma once
// The optional argument of an operation called by name: none, an int, a
// float, a string or an object.
#include <string>
#include <variant>

#include "platform/core/Ref.h"

namespace engine {

class Object;

enum class ArgKind { None, Int, Float, String, Object };

struct OperationArg {
    std::variant<std::monostate, int, float, std::string, Ref<Object>> value;

    OperationArg() = default;
    OperationArg(int v) : value(v) {}
    OperationArg(float v) : value(v) {}
    OperationArg(double v) : value(static_cast<float>(v)) {}
    OperationArg(const char* v) : value(std::string(v)) {}
    OperationArg(std::string v) : value(std::move(v)) {}
    OperationArg(Object* v);

    ArgKind kind() const { return static_cast<ArgKind>(value.index()); }
    // Conversions used when an operation takes another kind: int <-> float
    // convert; anything else gives the type's empty value.
    int asInt() const;
    float asFloat() const;
    std::string asString() const;
    Object* asObject() const;
};

const char* argKindName(ArgKind kind);

}  // namespace engine
