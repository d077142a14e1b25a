#pragma once
// How each field type is written into a save file's JSON and converted back from a loose value.
// Built in: bool, integers, float, double, strings, date-times, time spans, enumerations (as their
// number), std::optional and std::shared_ptr (empty is null), lists (JSON arrays) and dictionaries
// (JSON objects; enumeration keys by name). A record type or an observable value adds its own
// specialisation of SaveJsonTraits<T> with
//     static void Write(SaveJsonWriter& writer, const T& value);
//     static bool Convert(const SaveValue& value, T& out);   // out untouched when false
// using the member helpers at the end of this file.

#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/basics/DateTime.h"
#include "platform/engine/basics/TimeSpan.h"
#include "save/format/SaveConvert.h"
#include "save/format/SaveEnumTable.h"
#include "save/format/SaveJsonWriter.h"
#include "save/format/SaveNumberText.h"
#include "save/format/SaveValue.h"

namespace qv {

// Converts a value found inside the JSON (a list element, a dictionary value, a record member):
// null converts only into std::optional / std::shared_ptr (as empty); false leaves out untouched.
template <class T> bool TryConvert(const SaveValue& value, T& out) {
    return SaveJsonTraits<T>::Convert(value, out);
}

// Converts the value stored under a field's key into the field: null leaves the field as it is
// (so a string saved as null keeps its default), and so does any value that does not convert.
// True when the field was set.
template <class T> bool TryConvertField(const SaveValue& value, T& field) {
    if (value.IsMissing()) return false;
    return SaveJsonTraits<T>::Convert(value, field);
}

// ---- scalars -------------------------------------------------------------------------------

template <> struct SaveJsonTraits<bool> {
    static void Write(SaveJsonWriter& writer, bool value) { writer.WriteBool(value); }
    static bool Convert(const SaveValue& value, bool& out) { return SaveConvert::ToBool(value, out); }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct SaveJsonTraits<T, void> {
    static void Write(SaveJsonWriter& writer, T value) {
        if constexpr (std::is_signed_v<T>)
            writer.WriteInteger(static_cast<std::int64_t>(value));
        else
            writer.WriteUnsigned(static_cast<std::uint64_t>(value));
    }
    static bool Convert(const SaveValue& value, T& out) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t wide = 0;
            if (!SaveConvert::ToSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                       wide))
                return false;
            out = static_cast<T>(wide);
        } else {
            std::uint64_t wide = 0;
            if (!SaveConvert::ToUnsigned(value, std::numeric_limits<T>::max(), wide)) return false;
            out = static_cast<T>(wide);
        }
        return true;
    }
};

template <> struct SaveJsonTraits<float> {
    static void Write(SaveJsonWriter& writer, float value) { writer.WriteFloat(value); }
    static bool Convert(const SaveValue& value, float& out) { return SaveConvert::ToFloat(value, out); }
};

template <> struct SaveJsonTraits<double> {
    static void Write(SaveJsonWriter& writer, double value) { writer.WriteDouble(value); }
    static bool Convert(const SaveValue& value, double& out) { return SaveConvert::ToDouble(value, out); }
};

template <> struct SaveJsonTraits<std::string> {
    static void Write(SaveJsonWriter& writer, const std::string& value) { writer.WriteString(value); }
    static bool Convert(const SaveValue& value, std::string& out) {
        return SaveConvert::ToString(value, out);
    }
};

template <> struct SaveJsonTraits<std::string_view> {
    static void Write(SaveJsonWriter& writer, std::string_view value) { writer.WriteString(value); }
};

// A missing C string is null.
template <> struct SaveJsonTraits<const char*> {
    static void Write(SaveJsonWriter& writer, const char* value) {
        if (value == nullptr)
            writer.WriteNull();
        else
            writer.WriteString(value);
    }
};

template <std::size_t N> struct SaveJsonTraits<char[N], void> {
    static void Write(SaveJsonWriter& writer, const char (&value)[N]) {
        writer.WriteString(std::string_view(value, N > 0 && value[N - 1] == '\0' ? N - 1 : N));
    }
};

template <> struct SaveJsonTraits<engine::DateTime> {
    static void Write(SaveJsonWriter& writer, const engine::DateTime& value) { writer.WriteDateTime(value); }
    static bool Convert(const SaveValue& value, engine::DateTime& out) {
        return SaveConvert::ToDateTime(value, out);
    }
};

template <> struct SaveJsonTraits<engine::TimeSpan> {
    static void Write(SaveJsonWriter& writer, const engine::TimeSpan& value) { writer.WriteTimeSpan(value); }
    static bool Convert(const SaveValue& value, engine::TimeSpan& out) {
        return SaveConvert::ToTimeSpan(value, out);
    }
};

// Passes a loose value through unchanged.
template <> struct SaveJsonTraits<SaveValue> {
    static void Write(SaveJsonWriter& writer, const SaveValue& value) { writer.WriteLoose(value); }
    static bool Convert(const SaveValue& value, SaveValue& out) {
        out = value;
        return true;
    }
};

// An enumeration value is its underlying number; names are read too when the enumeration has a
// table.
template <class E>
requires std::is_enum_v<E>
struct SaveJsonTraits<E, void> {
    using Underlying = std::underlying_type_t<E>;

    static void Write(SaveJsonWriter& writer, E value) {
        SaveJsonTraits<Underlying>::Write(writer, static_cast<Underlying>(value));
    }
    static bool Convert(const SaveValue& value, E& out) {
        const SaveEnumTable* names = nullptr;
        if constexpr (HasSaveEnumNames<E>) names = &SaveEnumNames<E>::Table();
        constexpr std::int64_t min = static_cast<std::int64_t>(std::numeric_limits<Underlying>::min());
        constexpr std::uint64_t max = static_cast<std::uint64_t>(std::numeric_limits<Underlying>::max());
        std::int64_t number = 0;
        if (!SaveConvert::ToEnumNumber(value, names, min, max, number)) return false;
        out = static_cast<E>(static_cast<Underlying>(number));
        return true;
    }
};

// ---- nullable wrappers ---------------------------------------------------------------------

// Shared by the wrappers whose empty state is written as null and read back from null.
template <class Wrapper, class T> struct SaveNullableTraits {
    static void Write(SaveJsonWriter& writer, const Wrapper& value) {
        if (value)
            writer.Value(*value);
        else
            writer.WriteNull();
    }
    static bool Convert(const SaveValue& value, Wrapper& out) {
        if (value.IsMissing()) {
            out = Wrapper();
            return true;
        }
        T inner{};
        if (!SaveJsonTraits<T>::Convert(value, inner)) return false;
        out = SaveJsonTraits<Wrapper>::Wrap(std::move(inner));
        return true;
    }
};

template <class T> struct SaveJsonTraits<std::optional<T>, void> : SaveNullableTraits<std::optional<T>, T> {
    static std::optional<T> Wrap(T inner) { return std::optional<T>(std::move(inner)); }
};

// A missing object is null; reading builds a new object.
template <class T>
struct SaveJsonTraits<std::shared_ptr<T>, void> : SaveNullableTraits<std::shared_ptr<T>, T> {
    static std::shared_ptr<T> Wrap(T inner) { return std::make_shared<T>(std::move(inner)); }
};

// ---- dictionary keys -----------------------------------------------------------------------

// The member name of a dictionary key: strings as they are, enumerations by name (their table is
// required), others as their invariant text.
template <class K> std::string SaveKeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(HasSaveEnumNames<K>, "dictionary keys of an enumeration need a SaveEnumNames<E> table");
        return SaveEnumNames<K>::Table().NameOf(static_cast<std::int64_t>(key));
    } else if constexpr (std::is_same_v<K, bool>) {
        return SaveConvert::BoolText(key);
    } else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>) {
        return SaveNumberText::FormatInteger(key);
    } else if constexpr (std::is_integral_v<K>) {
        return SaveNumberText::FormatUnsigned(key);
    } else if constexpr (std::is_same_v<K, float>) {
        return SaveNumberText::FormatFloat(key);
    } else if constexpr (std::is_same_v<K, double>) {
        return SaveNumberText::FormatDouble(key);
    } else if constexpr (std::is_same_v<K, engine::DateTime>) {
        return key.ToIsoString();
    } else if constexpr (std::is_same_v<K, engine::TimeSpan>) {
        return key.ToString();
    } else {
        static_assert(sizeof(K) == 0, "no key text for this dictionary key type");
    }
}

template <class K> bool TryConvertKey(const std::string& text, K& out) {
    if constexpr (std::is_enum_v<K>)
        static_assert(HasSaveEnumNames<K>, "dictionary keys of an enumeration need a SaveEnumNames<E> table");
    return SaveJsonTraits<K>::Convert(SaveValue::FromText(text), out);
}

// ---- lists and dictionaries ----------------------------------------------------------------

template <class C>
concept SaveDictionaryLike = requires(C c, typename C::key_type k, typename C::mapped_type m) {
    c.insert_or_assign(std::move(k), std::move(m));
    c.begin();
    c.end();
};

template <class C>
concept SaveListLike =
    !SaveDictionaryLike<C> && !std::same_as<C, std::string> && requires(C c, typename C::value_type v) {
    c.push_back(std::move(v));
    c.begin();
    c.end();
};

template <class C>
requires SaveListLike<C>
struct SaveJsonTraits<C, void> {
    using Element = typename C::value_type;

    static void Write(SaveJsonWriter& writer, const C& list) {
        writer.BeginArray();
        for (const auto& element : list)
            writer.Value(static_cast<const Element&>(element));
        writer.EndArray();
    }
    // Every element must convert, or the whole list keeps its old content.
    static bool Convert(const SaveValue& value, C& out) {
        if (!value.IsArray()) return false;
        C fresh;
        for (const auto& element : value.Elements()) {
            Element item{};
            if (!SaveJsonTraits<Element>::Convert(element, item)) return false;
            fresh.push_back(std::move(item));
        }
        out = std::move(fresh);
        return true;
    }
};

template <class C>
requires SaveDictionaryLike<C>
struct SaveJsonTraits<C, void> {
    using Key = typename C::key_type;
    using Mapped = typename C::mapped_type;

    // One member per entry in the dictionary's own order.
    static void Write(SaveJsonWriter& writer, const C& dictionary) {
        writer.BeginObject();
        for (const auto& [key, mapped] : dictionary)
            writer.Write(SaveKeyText<Key>(key), mapped);
        writer.EndObject();
    }
    // Every key and value must convert, or the whole dictionary keeps its old content.
    static bool Convert(const SaveValue& value, C& out) {
        if (!value.IsObject()) return false;
        C fresh;
        for (const auto& member : value.Members()) {
            Key key{};
            Mapped mapped{};
            if (!TryConvertKey<Key>(member.key, key) ||
                !SaveJsonTraits<Mapped>::Convert(member.value, mapped))
                return false;
            fresh.insert_or_assign(std::move(key), std::move(mapped));
        }
        out = std::move(fresh);
        return true;
    }
};

// ---- helpers for records and observable values ---------------------------------------------

// A record member: absent keeps member as it is; present must convert (false otherwise, member
// untouched).
template <class T> bool TryConvertMember(const SaveValue& object, std::string_view key, T& member) {
    const SaveValue* found = object.Find(key);
    if (found == nullptr) return true;
    return SaveJsonTraits<T>::Convert(*found, member);
}

// An observable value with a stored-or-default value: {"HasValue":..,"Value":..}.
template <class T> void WriteObservable(SaveJsonWriter& writer, bool hasValue, const T& value) {
    writer.BeginObject();
    writer.Write("HasValue", hasValue);
    writer.Write("Value", value);
    writer.EndObject();
}

// An observable reference: {"Value":..}.
template <class T> void WriteObservableObject(SaveJsonWriter& writer, const T& value) {
    writer.BeginObject();
    writer.Write("Value", value);
    writer.EndObject();
}

// Reads the "Value" member of a saved observable ("HasValue" is never read: a restored value is
// always a stored one). False when the node is not an object or the member does not convert;
// hasMember tells whether there was a "Value" at all.
template <class T> bool TryConvertObservableValue(const SaveValue& node, T& value, bool& hasMember) {
    if (!node.IsObject()) return false;
    const SaveValue* found = node.Find("Value");
    hasMember = found != nullptr;
    if (found == nullptr) return true;
    return SaveJsonTraits<T>::Convert(*found, value);
}

} // namespace qv
