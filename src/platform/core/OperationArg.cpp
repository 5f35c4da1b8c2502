/*
 * Holds one argument for an operation called by name and reads it back as the kind the operation
 * wants. A kind that does not convert gives 0, an empty string or null.
 */
#include "platform/core/OperationArg.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/Object.h"

namespace engine {

// Defined here because Ref converts its target to Referenceable, which needs the full Object type.
OperationArg::OperationArg(Object* v) : value(Ref<Object>(v)) {}

int OperationArg::asInt() const {
    if (auto* i = std::get_if<int>(&value)) return *i;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&value)) return static_cast<int>(*f);
    return 0;
}

float OperationArg::asFloat() const {
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    return 0.f;
}

std::string OperationArg::asString() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int>(&value)) return formatNumber(*i);
    if (auto* f = std::get_if<float>(&value)) return formatNumber(*f);
    return {};
}

Object* OperationArg::asObject() const {
    // Also null once the object has been destroyed.
    if (auto* o = std::get_if<Ref<Object>>(&value)) return o->get();
    return nullptr;
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    return "?";
}

}  // namespace engine
