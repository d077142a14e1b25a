#pragma once
// The registry of reflected types, keyed by simple class name and by C++ type. Filled at
// start-up by QV_REFLECT_TYPE registrations; read-only afterwards.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace engine {

class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Adds (or returns the already registered) entry for a C++ type.
    TypeInfo& Register(std::type_index type, const std::string& name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <typename T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    // The registered type of an object's dynamic type.
    const TypeInfo* TypeOf(const Object& object) const;
    std::vector<const TypeInfo*> All() const;
    // Every registered concrete type deriving from `base` (itself included when concrete).
    std::vector<const TypeInfo*> DerivedFrom(const TypeInfo* base) const;

    // Creates an instance of a concrete type by name and returns it as a pointer to `asType`
    // (a base of it). Null (and an error in the log) when unknown, abstract or unrelated.
    void* CreateAs(std::string_view name, const TypeInfo* asType) const;

private:
    TypeRegistry();
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::map<std::string, TypeInfo*, std::less<>> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    // TypeOf by the address of the type's info (no hash of its name); found entries only.
    mutable std::unordered_map<const std::type_info*, const TypeInfo*> _byTypeAddress;
};

// Registers the engine's own types (objects, components, transforms, assets). Runs once
// with the registry's creation; kept separate so the linker always keeps them.
void RegisterEngineTypes();

} // namespace engine
