/*
 * Ends cancellation sources and copies same-named values between two objects whose classes are
 * found at run time. CopyValues looks both classes up in the type registry, walks the source's
 * fields and hands each match from FindPublic to CopyField, which checks access and value type. A
 * field without a counterpart is skipped, so the two classes may differ.
 */
#include "core/content/SystemUtils.h"

#include <typeindex>

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace qv {

namespace {

// An instance field counts with either the editor or the public flag. A static field needs the
// public flag, so the editor flag alone does not expose it.
bool IsPublic(const engine::FieldInfo& field) {
    return field.isStatic ? field.Has(engine::FieldPublic)
                          : field.Has(engine::FieldEditor) || field.Has(engine::FieldPublic);
}

// AllFields is searched before staticFields, so a match there wins when both hold the name.
const engine::FieldInfo* FindPublic(const engine::TypeInfo& type, const std::string& name, bool property) {
    for (const engine::FieldInfo* field : type.AllFields())
        if (field->name == name && field->isProperty == property && IsPublic(*field)) return field;
    // Class-wide fields are the class's own, as a class's public fields list them.
    for (const engine::FieldInfo& field : type.staticFields)
        if (field.name == name && !property && IsPublic(field)) return &field;
    return nullptr;
}

// Copies one value when both sides can be read and written and hold the same type.
void CopyField(const engine::FieldInfo& from, const engine::TypeInfo& srcType, const void* src,
               const engine::FieldInfo& to, const engine::TypeInfo& dstType, void* dst) {
    // No conversion is tried: an int field never fills a float field of the same name.
    if (!from.get || !to.set || from.valueType != to.valueType) return;
    // The accessors work on the class that declares the field, whose part may lie at another
    // address than the whole object, so both pointers are adjusted first. Static fields take null
    // instead.
    const void* source = from.isStatic ? nullptr : srcType.Upcast(src, from.owner);
    void* target = to.isStatic ? nullptr : dstType.Upcast(dst, to.owner);
    if ((!from.isStatic && !source) || (!to.isStatic && !target)) return;
    const std::shared_ptr<const void> value = from.get(source);
    if (value) to.set(target, value.get());
}

} // namespace

void SystemUtils::FullClear(CancellationTokenSource* source) {
    if (!source) return;
    source->Cancel();
    source->Dispose();
}

void SystemUtils::CopyValues(const std::type_info& dstTypeId, void* dst, const std::type_info& srcTypeId,
                             const void* src, bool withProperties) {
    const engine::TypeInfo* srcType = engine::TypeRegistry::Get().Find(std::type_index(srcTypeId));
    const engine::TypeInfo* dstType = engine::TypeRegistry::Get().Find(std::type_index(dstTypeId));
    if (!srcType || !dstType) {
        // When both classes are unknown, the source class is the one named.
        engine::Log::Error(std::string("SystemUtils::CopyValuesFrom: ") + (srcType ? dstTypeId.name() : srcTypeId.name()) +
                           " is not a registered class; nothing copied");
        return;
    }
    for (const engine::FieldInfo* field : srcType->AllFields()) {
        if (!IsPublic(*field) || (field->isProperty && !withProperties)) continue;
        if (const engine::FieldInfo* target = FindPublic(*dstType, field->name, field->isProperty))
            CopyField(*field, *srcType, src, *target, *dstType, dst);
    }
    for (const engine::FieldInfo& field : srcType->staticFields) {
        if (!IsPublic(field)) continue;
        if (const engine::FieldInfo* target = FindPublic(*dstType, field.name, false))
            CopyField(field, *srcType, src, *target, *dstType, dst);
    }
}

} // namespace qv
