#pragma once
// The file form of the framework's generic value types (lists, per-platform values, weighted
// lists, state tables, pool preloads): an object of their editor fields by name, read and
// written like a registered record, so content can author them inside any record.

#include <string>
#include <tuple>

#include "platform/reflect/Codec.h"

namespace qv::codec {

// Calls read(key, value) for each member of an object value, inside that member's JSON path;
// a member read does not know is reported like an unknown field of a record.
template <typename F>
void ReadMembers(const nlohmann::json& value, engine::ReadContext& context, const char* typeName, F&& read) {
    if (!value.is_object()) {
        engine::reflect_detail::ExpectError(context, "an object", value);
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "type") continue;
        auto step = context.Key(it.key());
        if (!read(it.key(), *it) && context.ReportUnknownFields)
            context.Error("unknown field '" + it.key() + "' of " + typeName);
    }
}

// One editor field of a record type: its name and where it lives.
template <typename Owner, typename M> struct Member {
    const char* name;
    M Owner::*pointer;
};
template <typename Owner, typename M> constexpr Member<Owner, M> Field(const char* name, M Owner::*pointer) {
    return {name, pointer};
}

// The codec of a record given by its fields: C names the type (C::Name) and lists its fields
// (C::Fields(), a tuple of Member). Types derived from the owner of the fields read the same way.
template <typename T, typename C> struct RecordCodec {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, T& out, engine::ReadContext& context) {
        const auto fields = C::Fields();
        ReadMembers(value, context, C::Name, [&](const std::string& key, const nlohmann::json& member) {
            return std::apply(
                [&](const auto&... field) {
                    return ((key == field.name ? (engine::ReadValue(member, out.*field.pointer, context), true) : false) ||
                            ...);
                },
                fields);
        });
    }
    static nlohmann::json Write(const T& in, engine::WriteContext& context) {
        nlohmann::json out = nlohmann::json::object();
        std::apply([&](const auto&... field) { ((out[field.name] = engine::WriteValue(in.*field.pointer, context)), ...); },
                   C::Fields());
        return out;
    }
    // Field by field, so a reference inside (a table's switchable) reaches the clone's object
    // when a template is instantiated, not the template's.
    static void Copy(const T& from, T& to, engine::CopyContext& context) {
        std::apply([&](const auto&... field) { (engine::CopyValue(from.*field.pointer, to.*field.pointer, context), ...); },
                   C::Fields());
    }
};

} // namespace qv::codec
