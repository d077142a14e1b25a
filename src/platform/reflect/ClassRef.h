#pragma once
// A reference to a class by its simple name, chosen in content and resolved at run time
// (screens opened by type and the like). Written in files as the name text.

#include <string>
#include <utility>

namespace engine {

class TypeInfo;

class ClassRef {
public:
    ClassRef() = default;
    explicit ClassRef(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    bool IsEmpty() const { return _name.empty(); }
    // The registered type, or null when the name is empty or unknown.
    const TypeInfo* Resolve() const;
    // Whether the class is T or derives from it.
    template <typename T> bool Is() const;
    bool operator==(const ClassRef& other) const { return _name == other._name; }

private:
    std::string _name;
};

} // namespace engine

#include "platform/reflect/TypeRegistry.h"

template <typename T> bool engine::ClassRef::Is() const {
    const TypeInfo* self = Resolve();
    const TypeInfo* target = TypeRegistry::Get().Find<T>();
    return self && target && self->IsA(target);
}
