#pragma once
// Reading field values from scene-file JSON and copying them between
// components. FieldTraits<T> exists for every field type the registry takes:
// int, float, double, bool, std::string, glm::vec2/3/4, glm::quat (Euler
// degrees in files), Color, Ref<Object>, Ref<T> for component types,
// OperationBinding and std::vector of any of these.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/OperationBinding.h"
#include "platform/core/Ref.h"

namespace engine {

class Object;
class Component;
struct TypeInfo;

// Maps the objects and components of an original tree to their copies.
// Objects are keyed as Object*, components as Component*.
using CloneMap = std::unordered_map<const void*, void*>;

// Turns an absolute object path of the scene being loaded into its object.
class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    // The object at `path`, or null when the path names nothing.
    virtual Object* resolve(const std::string& path) const = 0;
};

namespace fieldio {
// Each returns an error message, or "" on success.
std::string readInt(const nlohmann::json& j, int& out);
std::string readFloat(const nlohmann::json& j, float& out);
std::string readDouble(const nlohmann::json& j, double& out);
std::string readBool(const nlohmann::json& j, bool& out);
std::string readString(const nlohmann::json& j, std::string& out);
std::string readFloats(const nlohmann::json& j, float* out, int count);
std::string readColor(const nlohmann::json& j, Color& out);
// A path string; with a resolver, the object it names (an error when none).
std::string readObject(const nlohmann::json& j, Object*& out, const ObjectResolver* resolver);
std::string readBinding(const nlohmann::json& j, OperationBinding& out, const ObjectResolver* resolver);
// Array access for std::vector fields.
std::string arraySize(const nlohmann::json& j, size_t& size);
const nlohmann::json& arrayAt(const nlohmann::json& j, size_t index);
// The component's type name on `object` for a Ref<T> field: checks that it has one.
std::string missingComponent(const Object& object, const char* typeName);
void* remap(const void* original, const CloneMap& map);
}  // namespace fieldio

const TypeInfo* typeInfoFor(const std::type_info& type);

template <class T, class = void>
struct FieldTraits;

template <class T>
struct PlainFieldTraits {
    static void copy(const T& src, T& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<int> : PlainFieldTraits<int> {
    static std::string kind() { return "int"; }
    static std::string read(const nlohmann::json& j, int& out, const ObjectResolver*) {
        return fieldio::readInt(j, out);
    }
};
template <>
struct FieldTraits<float> : PlainFieldTraits<float> {
    static std::string kind() { return "float"; }
    static std::string read(const nlohmann::json& j, float& out, const ObjectResolver*) {
        return fieldio::readFloat(j, out);
    }
};
template <>
struct FieldTraits<double> : PlainFieldTraits<double> {
    static std::string kind() { return "float"; }
    static std::string read(const nlohmann::json& j, double& out, const ObjectResolver*) {
        return fieldio::readDouble(j, out);
    }
};
template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
    static std::string kind() { return "bool"; }
    static std::string read(const nlohmann::json& j, bool& out, const ObjectResolver*) {
        return fieldio::readBool(j, out);
    }
};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
    static std::string kind() { return "string"; }
    static std::string read(const nlohmann::json& j, std::string& out, const ObjectResolver*) {
        return fieldio::readString(j, out);
    }
};
template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> : PlainFieldTraits<glm::vec<N, float, glm::defaultp>> {
    static std::string kind() { return "vector" + std::to_string(N); }
    static std::string read(const nlohmann::json& j, glm::vec<N, float, glm::defaultp>& out, const ObjectResolver*) {
        return fieldio::readFloats(j, &out[0], N);
    }
};
template <>
struct FieldTraits<glm::quat> : PlainFieldTraits<glm::quat> {
    static std::string kind() { return "rotation"; }
    static std::string read(const nlohmann::json& j, glm::quat& out, const ObjectResolver*);
};
template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {
    static std::string kind() { return "colour"; }
    static std::string read(const nlohmann::json& j, Color& out, const ObjectResolver*) {
        return fieldio::readColor(j, out);
    }
};
template <>
struct FieldTraits<Ref<Object>> {
    static std::string kind() { return "object"; }
    static std::string read(const nlohmann::json& j, Ref<Object>& out, const ObjectResolver* r);
    static void copy(const Ref<Object>& src, Ref<Object>& dst, const CloneMap& map);
};
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string kind();
    static std::string read(const nlohmann::json& j, Ref<T>& out, const ObjectResolver* r);
    static void copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map);
};
template <>
struct FieldTraits<OperationBinding> {
    static std::string kind() { return "binding"; }
    static std::string read(const nlohmann::json& j, OperationBinding& out, const ObjectResolver* r) {
        return fieldio::readBinding(j, out, r);
    }
    static void copy(const OperationBinding& src, OperationBinding& dst, const CloneMap& map);
};
template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string kind() { return "array of " + FieldTraits<T>::kind(); }
    static std::string read(const nlohmann::json& j, std::vector<T>& out, const ObjectResolver* r) {
        size_t n = 0;
        if (std::string err = fieldio::arraySize(j, n); !err.empty()) return err;
        std::vector<T> values(n);
        for (size_t i = 0; i < n; ++i)
            if (std::string err = FieldTraits<T>::read(fieldio::arrayAt(j, i), values[i], r); !err.empty())
                return "[" + std::to_string(i) + "]: " + err;
        out = std::move(values);
        return "";
    }
    static void copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::copy(src[i], dst[i], map);
    }
};

}  // namespace engine
