/*
 * Turns registered types into JSON and back, and copies them, by walking their field tables
 * instead of knowing each class. ReadRecord, WriteRecord and CopyRecord take an untyped pointer
 * with its TypeInfo, move the pointer to the class that owns a field, then call that field's own
 * read, write or copy function. CreateTagged makes the instance that a polymorphic record is then
 * read into. The two reference functions mirror each other, so a form written by one must be
 * understood by the other. Problems in reading are reported through the ReadContext, and callers
 * notice them by a null result or a changed error count.
 */
#include "platform/reflect/Codec.h"
#include "platform/reflect/JsonExcerpt.h"

#include "platform/engine/basics/Log.h"

namespace engine::reflect_detail {

const char* JsonTypeName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "something else";
    }
}

void ExpectError(ReadContext& context, const char* expected, const nlohmann::json& found) {
    context.Error(std::string("expected ") + expected + ", found " + JsonTypeName(found));
}

// Writing and copying pass a null context, as there is no read to report to; the message then goes
// to the log. The caller has to handle the null result either way.
const TypeInfo* RequireType(const std::type_info& type, ReadContext* context, const char* what) {
    const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(type));
    if (!info) {
        const std::string text = std::string("the ") + what + " type " + SimpleTypeName(type) + " is not registered";
        if (context)
            context->Error(text);
        else
            Log::Error("Reflection: " + text);
    }
    return info;
}

// The loop follows the keys of the JSON, not the fields of the type, so a field left out of the
// file keeps the value the object already has. An unknown key or a failed field does not stop the
// rest.
void ReadRecord(const TypeInfo& type, void* object, const nlohmann::json& value, ReadContext& context,
                std::initializer_list<std::string_view> reserved) {
    if (!value.is_object()) {
        ExpectError(context, "an object", value);
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "type") continue;
        bool skip = false;
        for (auto key : reserved) skip = skip || key == it.key();
        if (skip) continue;
        auto step = context.Key(it.key());
        const FieldInfo* field = type.FindField(it.key(), FieldEditor);
        if (!field) {
            if (context.ReportUnknownFields) context.Error("unknown field '" + it.key() + "' of " + type.name);
            continue;
        }
        // The field's read function works on the class that declares the field, and for an
        // inherited field that part can lie at another address than object.
        field->read(type.Upcast(object, field->owner), *it, context);
    }
}

nlohmann::json WriteRecord(const TypeInfo& type, const void* object, WriteContext& context) {
    nlohmann::json result = nlohmann::json::object();
    // Uses the same FieldEditor filter as ReadRecord, so the names written here can be found again
    // on reading.
    for (const FieldInfo* field : type.AllFields(FieldEditor))
        result[field->name] = field->write(type.Upcast(object, field->owner), context);
    return result;
}

void CopyRecord(const TypeInfo& type, const void* from, void* to, CopyContext& context) {
    // Both objects as each class of the chain, worked out once for all fields.
    struct Level {
        const TypeInfo* type;
        const void* from;
        void* to;
    };
    // Holds up to 16 classes, the type itself first. For C deriving from B deriving from A, depth
    // ends at 3 and a field owned by B is found at index 1. Owners further up a longer chain are
    // reached through Upcast below.
    Level levels[16];
    int depth = 0;
    {
        const void* f = from;
        void* t = to;
        for (const TypeInfo* k = &type; k && depth < 16; k = k->Base()) {
            levels[depth++] = {k, f, t};
            if (!k->toBase) break;
            f = k->toBase(const_cast<void*>(f));
            t = k->toBase(t);
        }
    }
    for (const FieldInfo* field : type.CopyOrder()) {
        const void* source = nullptr;
        void* target = nullptr;
        for (int i = 0; i < depth; ++i)
            if (levels[i].type == field->owner) {
                source = levels[i].from;
                target = levels[i].to;
                break;
            }
        if (!source) {
            source = type.Upcast(from, field->owner);
            target = type.Upcast(to, field->owner);
        }
        // A field without a copy function takes the way through JSON: written from the source,
        // then read straight into the target, each with its fallback context.
        if (field->copy)
            field->copy(source, target, context);
        else
            field->read(target, field->write(source, context.FallbackWrite()), context.FallbackRead());
    }
}

// The caller owns the returned object and must free it with created->destroy. On the error paths
// created is left untouched.
void* CreateTagged(const nlohmann::json& value, const TypeInfo& base, const TypeInfo*& created, ReadContext& context) {
    if (!value.is_object()) {
        ExpectError(context, "an object with a \"type\"", value);
        return nullptr;
    }
    auto tag = value.find("type");
    if (tag == value.end() || !tag->is_string()) {
        // Without a tag the declared type itself is meant, when it can be made.
        if (!base.isAbstract && base.create) {
            created = &base;
            return base.create();
        }
        context.Error("a \"type\" naming a kind of " + base.name + " is required");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(tag->get<std::string>());
    auto step = context.Key("type");
    if (!type) {
        context.Error("unknown class '" + tag->get<std::string>() + "'");
        return nullptr;
    }
    if (!type->IsA(&base)) {
        context.Error("class '" + type->name + "' is not a kind of " + base.name);
        return nullptr;
    }
    if (type->isAbstract || !type->create) {
        context.Error("class '" + type->name + "' is abstract");
        return nullptr;
    }
    created = type;
    return type->create();
}

// Only the asset branches fill keep, which is how a caller tells an asset from a scene object. A
// JSON null gives null with no error, and callers take that as clearing the field.
Object* ResolveObjectReference(const nlohmann::json& value, ReadContext& context, std::shared_ptr<Object>& keep) {
    if (value.is_null()) return nullptr;
    if (value.is_object()) {
        if (auto ref = value.find("ref"); ref != value.end()) {
            if (!ref->is_number_integer()) {
                ExpectError(context, "a local id", *ref);
                return nullptr;
            }
            Object* object = context.FindLocal(ref->get<long long>());
            if (!object) context.Error("no object or component with local id " + ref->dump() + " in this file");
            return object;
        }
        if (auto ext = value.find("$external"); ext != value.end() && ext->is_number_integer())
            return context.FindExternal(ext->get<long long>());
        if (auto ext = value.find("$externalAsset"); ext != value.end() && ext->is_number_integer()) {
            keep = context.FindExternalAsset(ext->get<long long>());
            return keep.get();
        }
    }
    if (value.is_string() || (value.is_object() && (value.contains("guid") || value.contains("path")))) {
        std::string error;
        keep = context.ResolveAsset(value, error);
        if (!keep) {
            context.Error(error.empty() ? "missing asset " + JsonExcerpt(value) : error);
            return nullptr;
        }
        return keep.get();
    }
    ExpectError(context, "a reference ({\"ref\": id}, {\"guid\": ...} or {\"path\": ...})", value);
    return nullptr;
}

// Tries the local id first, giving for example {"ref": 12}, then an external handle if
// KeepExternals is set, and an asset reference last. An object that is missing or no longer alive
// becomes JSON null, which reads back as an empty reference.
nlohmann::json WriteObjectReference(Object* object, const std::shared_ptr<Object>* owner, WriteContext& context) {
    if (!object || !object->IsAlive()) return nullptr;
    long long id = 0;
    if (context.FindLocal(object, id)) return {{"ref", id}};
    if (context.KeepExternals) {
        if (owner && *owner) return {{"$externalAsset", context.ExternalAsset(*owner)}};
        return {{"$external", context.External(object)}};
    }
    return context.AssetReference(object);
}

} // namespace engine::reflect_detail
