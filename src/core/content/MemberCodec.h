#pragma once
// The file form of the framework's generic value types (lists, per-platform values, weighted
// lists, state tables, pool preloads): an object of their editor fields by name, read and
// written like a registered record, so content can author them inside any record.

#include <string>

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

} // namespace qv::codec
