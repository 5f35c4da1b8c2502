/*
 * Keeps the table of component types, reachable by name or by C++ type. The name map owns each
 * TypeInfo and the type map only points at it, so both lookups give the same record.
 */
#include "platform/core/Registry.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
struct Types {
    std::map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};
// Built on first call, so registrations made during static initialisation find the maps ready.
Types& types() {
    static Types t;
    return t;
}
}  // namespace

const FieldInfo* TypeInfo::field(const std::string& fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(const std::string& opName) const {
    auto it = operations.find(opName);
    return it == operations.end() ? nullptr : &it->second;
}

TypeInfo& Registry::add(const std::string& name, std::type_index type) {
    auto& slot = types().byName[name];
    // Adding a name again reuses its record, so pointers already handed out stay valid and earlier
    // fields and operations remain.
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->type = type;
    types().byType[type] = slot.get();
    return *slot;
}

const TypeInfo* Registry::find(const std::string& name) {
    auto it = types().byName.find(name);
    return it == types().byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(const std::type_index& type) {
    auto it = types().byType.find(type);
    return it == types().byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::all() {
    std::vector<const TypeInfo*> out;
    // The map is ordered, so the list comes out sorted by name.
    for (auto& [name, info] : types().byName) out.push_back(info.get());
    return out;
}

const TypeInfo* typeInfoFor(const std::type_info& type) { return Registry::find(std::type_index(type)); }

}  // namespace engine
