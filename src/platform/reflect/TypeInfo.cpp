/*
 * Answers questions about a registered type by walking from it up through its bases. The nearest
 * class comes first, so a derived field wins over a base field of the same name. Results point
 * into the types' own field lists, so adding a field can invalidate them.
 */
#include "platform/reflect/TypeInfo.h"

#include <algorithm>
#include <unordered_set>

#include "platform/reflect/TypeRegistry.h"

namespace engine {

// A failed lookup is not cached, so a base registered later is still found.
const TypeInfo* TypeInfo::Base() const {
    if (_base) return _base;
    if (baseType == std::type_index(typeid(void))) return nullptr;
    _base = TypeRegistry::Get().Find(baseType);
    return _base;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    if (!other) return false;
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == other) return true;
    return false;
}

// Each step may shift the address, so object and t must advance together; reaching the root
// without meeting the target gives null.
void* TypeInfo::Upcast(void* object, const TypeInfo* target) const {
    const TypeInfo* t = this;
    while (t && t != target) {
        if (!t->toBase) return nullptr;
        object = t->toBase(object);
        t = t->Base();
    }
    return t ? object : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName, unsigned requiredFlags) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName && f.Has(requiredFlags)) return &f;
    return nullptr;
}

// A name counts as seen only once its flags match, so a derived field without them does not hide a
// base field that has them.
std::vector<const FieldInfo*> TypeInfo::AllFields(unsigned requiredFlags) const {
    std::vector<const FieldInfo*> result;
    std::unordered_set<std::string> seen;
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const FieldInfo& f : t->fields)
            if (f.Has(requiredFlags) && seen.insert(f.name).second) result.push_back(&f);
    return result;
}

std::vector<const FieldInfo*> TypeInfo::SavedFields() const {
    std::vector<const FieldInfo*> result;
    std::unordered_set<std::string> seen;
    // Only this class's own class-wide fields: a base's class-wide state belongs to the base.
    for (const FieldInfo& f : staticFields)
        if (f.Has(FieldSaved | FieldPublic) && seen.insert(f.name).second) result.push_back(&f);
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const FieldInfo& f : t->fields)
            if (f.Has(FieldSaved) && seen.insert(f.name).second) result.push_back(&f);
    return result;
}

const std::vector<const FieldInfo*>& TypeInfo::CopyOrder() const {
    // Registrations in other files may add to a base later: rebuilt when the chain grew.
    std::size_t count = 0;
    // Growth from 5 to 7 fields triggers a rebuild, which also replaces pointers left stale if a
    // field list was reallocated.
    for (const TypeInfo* t = this; t; t = t->Base()) count += t->fields.size();
    if (count != _copyOrderFields) {
        _copyOrder = AllFields(FieldEditor);
        std::stable_sort(_copyOrder.begin(), _copyOrder.end(),
                         [](const FieldInfo* a, const FieldInfo* b) { return a->name < b->name; });
        _copyOrderFields = count;
    }
    return _copyOrder;
}

} // namespace engine
