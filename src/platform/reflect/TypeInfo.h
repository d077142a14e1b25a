#pragma once
// What the engine knows about a registered class: its simple name, its base, how to make
// one, and its fields (instance and class-wide) in declaration order. Filled by TypeBuilder.

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class ReadContext;
class WriteContext;
class CopyContext;
class Object;
class TypeInfo;

// Field flags. Editor fields are what content files carry; saved fields are what the save
// store writes; Public marks a field the class exposes (class-wide saved fields use it).
enum FieldFlag : unsigned {
    FieldNone = 0,
    FieldEditor = 1u << 0,
    FieldSaved = 1u << 1,
    FieldPublic = 1u << 2,
};

struct FieldInfo {
    std::string name;
    unsigned flags = FieldEditor;
    bool isStatic = false;
    const TypeInfo* owner = nullptr;
    std::type_index valueType = typeid(void);
    // `object` is a pointer to the owner type (ignored for class-wide fields).
    std::function<void(void* object, const nlohmann::json& value, ReadContext& context)> read;
    std::function<nlohmann::json(const void* object, WriteContext& context)> write;
    // Direct access for copying between objects without a file form: a copy of the value, and
    // an assignment from a value of valueType. Empty for values that cannot be copied.
    std::function<std::shared_ptr<const void>(const void* object)> get;
    std::function<void(void* object, const void* value)> set;
    // Reached through a getter and a setter rather than stored as a member.
    bool isProperty = false;
    // Copies the value from one object of the owner type to another without JSON in between
    // (references remapped by the context). Null for fields added by hand: they go through
    // write and read.
    std::function<void(const void* from, void* to, CopyContext& context)> copy;

    // Filled by the save layer for saved fields: write the value to a save writer, and convert
    // a loose saved value back into the field. The engine never looks behind these pointers.
    std::function<void(const void* object, void* saveWriter)> saveWrite;
    std::function<bool(void* object, const void* saveValue)> saveRead;

    bool Has(unsigned flag) const { return (flags & flag) == flag; }
};

enum class TypeKind { Record, Object, Enum };

class TypeInfo {
public:
    std::string name;       // simple class name, no namespace
    std::string fullName;   // namespace-qualified, dots between parts ("qv.Save.Foo")
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Record;
    // The direct base, looked up when asked: registrations in other files may come later.
    std::type_index baseType = typeid(void);
    bool isAbstract = false;
    // Makes a new instance (owned by the caller; delete through `destroy`). Null for abstract types.
    std::function<void*()> create;
    std::function<void(void*)> destroy;
    // Converts a pointer to this type into a pointer to its direct base.
    std::function<void*(void*)> toBase;
    std::vector<FieldInfo> fields;        // instance fields, declaration order
    std::vector<FieldInfo> staticFields;  // class-wide fields, declaration order
    // Enums: names of the values (for documentation and messages; files use numbers).
    std::vector<std::pair<std::string, long long>> enumValues;

    const TypeInfo* Base() const;
    bool IsA(const TypeInfo* other) const;
    // Converts `object` (a pointer to this type) into a pointer to `target`, one of its bases
    // (or itself). Null when target is not a base.
    void* Upcast(void* object, const TypeInfo* target) const;
    const void* Upcast(const void* object, const TypeInfo* target) const {
        return Upcast(const_cast<void*>(object), target);
    }
    // The instance field with that name as a reader sees it: this class first, then its bases.
    const FieldInfo* FindField(std::string_view fieldName, unsigned requiredFlags = FieldNone) const;
    // Every instance field of this class and its bases, nearest class first; a name seen
    // before is skipped.
    std::vector<const FieldInfo*> AllFields(unsigned requiredFlags = FieldNone) const;
    // What the save store writes: this class's own class-wide saved fields, then the saved
    // instance fields of this class and its bases (nearest first), first of a name wins.
    std::vector<const FieldInfo*> SavedFields() const;
    // The editor fields in the order a read of this class's JSON applies them (by name), which
    // a direct copy follows so setters run in the same order. Worked out once.
    const std::vector<const FieldInfo*>& CopyOrder() const;

private:
    mutable const TypeInfo* _base = nullptr; // once found; types are never unregistered
    mutable std::vector<const FieldInfo*> _copyOrder;
    mutable std::size_t _copyOrderFields = static_cast<std::size_t>(-1); // fields in the chain when built
};

} // namespace engine
