/*
 * Holds one TypeInfo per registered C++ type and answers lookups by simple name, by type_index and
 * by an object's dynamic type. Register adds to the owning list and to the two maps that point
 * into it; the entries live on the heap, so pointers handed out stay valid while the list grows.
 * CreateAs goes from name to entry to instance to base pointer, and ClassRef resolves its stored
 * name through the same lookup.
 */
#include "platform/reflect/TypeRegistry.h"

#include <cstdint>

#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/TypeName.h"
#include "platform/reflect/ClassRef.h"

namespace engine {

TypeRegistry::TypeRegistry() = default;

TypeRegistry& TypeRegistry::Get() {
    // Never destroyed: registrations in other files may run during static teardown.
    static TypeRegistry* registry = new TypeRegistry();
    static bool engineTypesDone = false;
    if (!engineTypesDone) {
        engineTypesDone = true; // set first: the engine registrations come back through Get
        RegisterEngineTypes();
    }
    return *registry;
}

TypeInfo& TypeRegistry::Register(std::type_index type, const std::string& name) {
    // A repeated registration gets the existing entry back, and the name passed this time is
    // ignored.
    if (auto it = _byType.find(type); it != _byType.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    _types.push_back(std::move(info));
    _byType[type] = raw;
    // emplace leaves a taken name alone: the second class is still found by type and listed by
    // All, but not by name.
    if (auto [it, inserted] = _byName.emplace(name, raw); !inserted)
        Log::Error("TypeRegistry: two classes share the simple name '" + name + "'; the first one keeps it");
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
    const std::type_info* type = &typeid(object);
    // Copies ask for every component they copy: the last answers per type sit in a small
    // table of this thread in front of the map (the registry is one for the process and types
    // are never unregistered, so an answer found stays right).
    struct Remembered {
        const std::type_info* type = nullptr;
        const TypeInfo* info = nullptr;
    };
    thread_local Remembered remembered[64];
    // The low four bits of an aligned address hardly vary, so they are dropped and the next six
    // pick the slot: 0x1250 gives 0x125 & 63 = 37. Types that land on the same slot simply replace
    // each other.
    Remembered& slot = remembered[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    if (slot.type == type) return slot.info;
    if (auto it = _byTypeAddress.find(type); it != _byTypeAddress.end()) {
        slot = {type, it->second};
        return it->second;
    }
    // Only a found entry is remembered, so a type asked for before its registration is still
    // picked up afterwards.
    const TypeInfo* found = Find(std::type_index(*type));
    if (found) _byTypeAddress.emplace(type, found);
    return found;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> result;
    for (auto& t : _types) result.push_back(t.get());
    return result;
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo* base) const {
    std::vector<const TypeInfo*> result;
    for (auto& t : _types)
        if (!t->isAbstract && t->IsA(base)) result.push_back(t.get());
    return result;
}

void* TypeRegistry::CreateAs(std::string_view name, const TypeInfo* asType) const {
    const TypeInfo* type = Find(name);
    if (!type) {
        Log::Error("TypeRegistry: unknown class '" + std::string(name) + "'");
        return nullptr;
    }
    if (type->isAbstract || !type->create) {
        Log::Error("TypeRegistry: class '" + type->name + "' is abstract and cannot be created");
        return nullptr;
    }
    // Tested before create runs, so a refused request leaves no instance behind to destroy.
    if (asType && !type->IsA(asType)) {
        Log::Error("TypeRegistry: class '" + type->name + "' is not a " + asType->name);
        return nullptr;
    }
    void* raw = type->create();
    // A base may sit at another address than the whole object, so the untyped pointer must be
    // converted here; the caller may treat it only as `asType`, or as the concrete type when
    // `asType` is null.
    return asType ? type->Upcast(raw, asType) : raw;
}

const TypeInfo* ClassRef::Resolve() const { return _name.empty() ? nullptr : TypeRegistry::Get().Find(_name); }

namespace reflect_detail {
// Template arguments are cut off first, then each "::" becomes a dot: "qv::Box<int>" gives
// "qv.Box".
std::string FullTypeName(const std::type_info& type) {
    std::string full = DemangledTypeName(type);
    const auto angle = full.find('<');
    if (angle != std::string::npos) full = full.substr(0, angle);
    std::string result;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            result += '.';
            ++i;
        } else {
            result += full[i];
        }
    }
    return result;
}
} // namespace reflect_detail

} // namespace engine
