/*
 * Turns scene JSON into typed field values, and carries references over when an object tree is
 * cloned. Each reader checks the JSON kind before converting and reports the outcome as a string,
 * empty for success. Composite readers call the simpler ones and put the place in front, as in
 * "arg: expected an integer, got a string". The FieldTraits members at the end are built on these
 * readers and on remap, which looks originals up in the clone map.
 */
#include "platform/core/FieldIo.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace engine {
namespace fieldio {
namespace {
std::string kindOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unknown value";
    }
}
std::string expected(const char* what, const nlohmann::json& j) {
    return std::string("expected ") + what + ", got " + kindOf(j);
}
}  // namespace

std::string readInt(const nlohmann::json& j, int& out) {
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return "integer out of range";
        out = static_cast<int>(v);
        return "";
    }
    // A float is accepted when it is whole: 3.0 reads as 3, while 3.5 fails the floor test. The
    // range is checked before the cast, since converting a double that int cannot hold is
    // undefined.
    if (j.is_number_float()) {
        double v = j.get<double>();
        if (std::floor(v) != v || v < INT32_MIN || v > INT32_MAX) return expected("an integer", j);
        out = static_cast<int>(v);
        return "";
    }
    return expected("an integer", j);
}

std::string readFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return expected("a number", j);
    out = j.get<float>();
    return "";
}

std::string readDouble(const nlohmann::json& j, double& out) {
    if (!j.is_number()) return expected("a number", j);
    out = j.get<double>();
    return "";
}

std::string readBool(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) return expected("true or false", j);
    out = j.get<bool>();
    return "";
}

std::string readString(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return expected("a string", j);
    out = j.get<std::string>();
    return "";
}

// The length must equal count exactly, and out needs room for that many floats. Values are written
// as they are read, so a bad third element leaves the first two already changed.
std::string readFloats(const nlohmann::json& j, float* out, int count) {
    if (!j.is_array() || j.size() != static_cast<size_t>(count))
        return expected(("an array of " + std::to_string(count) + " numbers").c_str(), j);
    for (int i = 0; i < count; ++i) {
        if (!j[i].is_number()) return expected("numbers in the array", j[i]);
        out[i] = j[i].get<float>();
    }
    return "";
}

std::string readColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        auto c = Color::fromHex(j.get<std::string>());
        if (!c) return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        out = *c;
        return "";
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // The fourth entry stays 1 when only three numbers are given, so [1, 0, 0] becomes {1, 0,
        // 0, 1}. Filling a local array keeps out unchanged if a later entry is not a number.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return expected("numbers in the colour", j[i]);
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
        return "";
    }
    return expected("a colour", j);
}

std::string readObject(const nlohmann::json& j, Object*& out, const ObjectResolver* resolver) {
    // Cleared before any check, so a failed read leaves null rather than an earlier object.
    out = nullptr;
    if (j.is_null()) return "";
    if (!j.is_string()) return expected("an object path", j);
    std::string path = j.get<std::string>();
    if (path.empty() || path[0] != '/') return "an object path starts with \"/\": \"" + path + "\"";
    // Without a resolver only the form of the path is checked. The read then succeeds with out
    // still null, so an empty message does not prove that the object exists.
    if (!resolver) return "";
    out = resolver->resolve(path);
    if (!out) return "no object at \"" + path + "\"";
    return "";
}

std::string readBinding(const nlohmann::json& j, OperationBinding& out, const ObjectResolver* resolver) {
    if (!j.is_object()) return expected("a binding {target, component, call}", j);
    // Unknown keys are looked for before missing ones, so a misspelt key is named in the message
    // instead of showing up as an absent one.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "call" && it.key() != "arg")
            return "unknown binding key \"" + it.key() + "\"";
    if (!j.contains("target") || !j.contains("component") || !j.contains("call"))
        return "a binding needs target, component and call";
    Object* target = nullptr;
    if (std::string err = readObject(j["target"], target, resolver); !err.empty()) return "target: " + err;
    // The names go straight into out because the registry lookups below use them. After an error
    // out may hold new names beside its old target and argument, so it is meaningful only when the
    // result is empty.
    if (std::string err = readString(j["component"], out.component); !err.empty()) return "component: " + err;
    if (std::string err = readString(j["call"], out.call); !err.empty()) return "call: " + err;
    const TypeInfo* type = Registry::find(out.component);
    if (!type) return "unknown component type \"" + out.component + "\"";
    const OperationInfo* op = type->operation(out.call);
    if (!op) return out.component + " has no operation \"" + out.call + "\"";
    out.target = target;
    // Drops an argument left from an earlier read. With no "arg" key the binding is accepted with
    // this default, whatever kind the operation takes.
    out.arg = OperationArg();
    if (!j.contains("arg")) return "";
    const nlohmann::json& a = j["arg"];
    // The operation's declared kind picks the reader, not the JSON kind: 2 for a Float operation
    // is stored as a float, while 2.5 for an Int operation fails.
    switch (op->arg) {
        case ArgKind::None: return out.call + " takes no argument";
        case ArgKind::Int: {
            int v = 0;
            if (std::string err = readInt(a, v); !err.empty()) return "arg: " + err;
            out.arg = OperationArg(v);
            return "";
        }
        case ArgKind::Float: {
            float v = 0;
            if (std::string err = readFloat(a, v); !err.empty()) return "arg: " + err;
            out.arg = OperationArg(v);
            return "";
        }
        case ArgKind::String: {
            std::string v;
            if (std::string err = readString(a, v); !err.empty()) return "arg: " + err;
            out.arg = OperationArg(v);
            return "";
        }
        case ArgKind::Object: {
            Object* v = nullptr;
            if (std::string err = readObject(a, v, resolver); !err.empty()) return "arg: " + err;
            out.arg = OperationArg(v);
            return "";
        }
    }
    return "";
}

// Together with arrayAt this lets the vector template in the header walk an array while the JSON
// type is only forward-declared there.
std::string arraySize(const nlohmann::json& j, size_t& size) {
    if (!j.is_array()) return expected("an array", j);
    size = j.size();
    return "";
}

// Does no bounds check of its own: index must be below the size that arraySize reported.
const nlohmann::json& arrayAt(const nlohmann::json& j, size_t index) { return j[index]; }

std::string missingComponent(const Object& object, const char* typeName) {
    return "object \"" + object.path() + "\" has no " + typeName + " component";
}

// Null means either a null original or one outside the cloned tree; the caller tells them apart.
void* remap(const void* original, const CloneMap& map) {
    if (!original) return nullptr;
    auto it = map.find(original);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace fieldio

std::string FieldTraits<Ref<Object>>::read(const nlohmann::json& j, Ref<Object>& out, const ObjectResolver* r) {
    Object* target = nullptr;
    std::string err = fieldio::readObject(j, target, r);
    out = target;
    return err;
}

void FieldTraits<Ref<Object>>::copy(const Ref<Object>& src, Ref<Object>& dst, const CloneMap& map) {
    const Object* original = src.get();
    void* mapped = fieldio::remap(original, map);
    // A reference into the cloned tree moves to the copy; one to an object outside it has no map
    // entry and keeps pointing at the original.
    dst = mapped ? static_cast<Object*>(mapped) : src.get();
}

void FieldTraits<OperationBinding>::copy(const OperationBinding& src, OperationBinding& dst, const CloneMap& map) {
    // The plain copy brings the names and simple arguments. It must come first, or it would
    // overwrite the target and object argument remapped below.
    dst = src;
    FieldTraits<Ref<Object>>::copy(src.target, dst.target, map);
    if (src.arg.kind() == ArgKind::Object) {
        Ref<Object> target;
        FieldTraits<Ref<Object>>::copy(std::get<Ref<Object>>(src.arg.value), target, map);
        dst.arg = OperationArg(target.get());
    }
}

std::string FieldTraits<glm::quat>::read(const nlohmann::json& j, glm::quat& out, const ObjectResolver*) {
    // Read into a local, so a malformed array leaves the rotation as it was.
    glm::vec3 euler;
    if (std::string err = fieldio::readFloats(j, &euler[0], 3); !err.empty()) return err;
    out = Transform::eulerToQuat(euler);
    return "";
}

}  // namespace engine
