#pragma once
// Reading and writing whole objects and values: the editor fields of a registered engine
// object (component, configuration asset) or any value the codecs know.

#include <initializer_list>
#include <string_view>

#include "platform/reflect/Codec.h"

namespace engine {

class Serializer {
public:
    // Reads the editor fields of `object` (its dynamic type must be registered). Keys in
    // `reserved` are not fields (ids, names, type tags). Returns false when the type is unknown.
    static bool ReadObject(Object& object, const nlohmann::json& value, ReadContext& context,
                           std::initializer_list<std::string_view> reserved = {});
    static nlohmann::json WriteObject(const Object& object, WriteContext& context);
    // Copies the editor fields of `from` into `to` (the same registered type) as a write and a
    // read would, without JSON in between. False when the types differ or are unknown.
    static bool CopyObject(const Object& from, Object& to, CopyContext& context);

    // Class-wide fields of a type, by name (the save store reads and writes them).
    static void ReadStaticField(const FieldInfo& field, const nlohmann::json& value, ReadContext& context) {
        field.read(nullptr, value, context);
    }

    template <typename T> static void FromJson(const nlohmann::json& value, T& out, ReadContext& context) {
        ReadValue(value, out, context);
    }
    template <typename T> static nlohmann::json ToJson(const T& value, WriteContext& context) {
        return WriteValue(value, context);
    }
    template <typename T> static nlohmann::json ToJson(const T& value) {
        WriteContext context;
        return WriteValue(value, context);
    }
};

} // namespace engine
