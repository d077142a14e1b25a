/*
 * Converts a field value to and from JSON, or directly from one instance to another, with the
 * branch picked at compile time from the value's type. ReadValue, WriteValue and CopyValue recurse
 * through optionals, lists and maps down to plain values, references or records, and records go on
 * to ReadRecord, WriteRecord and CopyRecord. Reads return no status: they report to the
 * ReadContext, and code that must not store a half-read value compares ErrorCount before and
 * after. The three functions have to change together, since whatever WriteValue emits must suit
 * the matching branch of ReadValue.
 */
#pragma once
// How each kind of field value is read from and written to JSON. One template pair,
// ReadValue/WriteValue, covers numbers, bool, strings, enums (by number), vectors,
// quaternions, colours, rects, lists, dictionaries, optionals, registered records,
// polymorphic records (shared_ptr to a registered base, tagged by "type"), references to
// engine objects (Ref<T>: local id, asset or external) and assets (shared_ptr<T> of an
// engine object: GUID or resource path), and class references by name (ClassRef).
//
// A type the engine does not know can get its own codec by specialising CustomCodec.

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/JsonExcerpt.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/reflect/ClassRef.h"
#include "platform/reflect/SerializeContext.h"
#include "platform/reflect/Tracked.h"
#include "platform/reflect/TypeRegistry.h"

namespace engine {

// Specialise with `static void Read(const nlohmann::json&, T&, ReadContext&)` and
// `static nlohmann::json Write(const T&, WriteContext&)` and `enabled = true`.
template <typename T> struct CustomCodec {
    // ReadValue and WriteValue test this before anything else, so a specialisation also overrides
    // the built-in form of a type they already handle.
    static constexpr bool enabled = false;
};

namespace reflect_detail {

// These traits choose the branches of the if constexpr chains below. They match the template
// itself only: a class derived from std::vector gives false and would be treated as a registered
// record.
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <typename K, typename V, typename H, typename E, typename A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type {};
template <typename T> struct IsShared : std::false_type {};
template <typename T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T> struct IsGlmVec : std::false_type {};
template <glm::length_t L, typename T, glm::qualifier Q> struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

const char* JsonTypeName(const nlohmann::json& value);
void ExpectError(ReadContext& context, const char* expected, const nlohmann::json& found);

// Registered records (plain structs by value) and polymorphic records.
// Keys "type" and those in `reserved` are not fields.
void ReadRecord(const TypeInfo& type, void* object, const nlohmann::json& value, ReadContext& context,
                std::initializer_list<std::string_view> reserved = {});
nlohmann::json WriteRecord(const TypeInfo& type, const void* object, WriteContext& context);
// Copies the editor fields of a registered type from one instance to another.
void CopyRecord(const TypeInfo& type, const void* from, void* to, CopyContext& context);
const TypeInfo* RequireType(const std::type_info& type, ReadContext* context, const char* what);
// Creates the type named by value["type"] as a most-derived pointer; checks it is a `base`.
void* CreateTagged(const nlohmann::json& value, const TypeInfo& base, const TypeInfo*& created, ReadContext& context);

// Object references. Resolve a reference written in a file to an engine object.
Object* ResolveObjectReference(const nlohmann::json& value, ReadContext& context, std::shared_ptr<Object>& keep);
// The owner argument is null when the field is a Ref. A shared_ptr field passes its own share, so
// that an external can be recorded together with its ownership.
nlohmann::json WriteObjectReference(Object* object, const std::shared_ptr<Object>* owner, WriteContext& context);

// Fits the resolved object to the type the field wants. A direct cast is tried first; failing
// that, a GameObject yields its component of type T, and a Component yields its game object when T
// is GameObject. Null means that nothing fitted, and the callers report it.
template <typename T> T* AdaptObject(Object* object) {
    if (!object) return nullptr;
    if (auto* direct = dynamic_cast<T*>(object)) return direct;
    if constexpr (std::is_base_of_v<Component, T> || std::is_abstract_v<T> || std::is_polymorphic_v<T>) {
        if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetComponent<T>();
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(object)) return c->gameObject();
    }
    return nullptr;
}

// On false an error has been reported and out is unchanged, so a caller can read into a temporary
// and look at either the result or ErrorCount.
template <typename T> bool ReadNumber(const nlohmann::json& value, T& out, ReadContext& context) {
    if constexpr (std::is_integral_v<T>) {
        if (value.is_number_integer()) {
            // The JSON parser stores non-negative integers as unsigned. Reading them as unsigned
            // long long keeps values beyond the range of long long exact; 300 read into an 8-bit
            // unsigned type is refused here, as 300 > 255.
            if (value.is_number_unsigned()) {
                const auto v = value.get<unsigned long long>();
                if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) {
                    context.Error("number " + JsonExcerpt(value) + " is out of range");
                    return false;
                }
                out = static_cast<T>(v);
                return true;
            }
            const auto v = value.get<long long>();
            if constexpr (std::is_signed_v<T>) {
                if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                    v > static_cast<long long>(std::numeric_limits<T>::max())) {
                    context.Error("number " + JsonExcerpt(value) + " is out of range");
                    return false;
                }
            } else if (v < 0) {
                context.Error("number " + JsonExcerpt(value) + " is out of range");
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        if (value.is_number_float()) {
            // 3.0 is accepted as 3; the range check comes before any conversion. The largest
            // value of a 64-bit type rounds up to a power of two as a double, so the upper bound
            // is that power itself, exclusive (and exact).
            const double d = value.get<double>();
            // For a 32-bit int digits is 31, so d must lie from -2147483648 up to but not
            // including 2147483648: 2147483647.0 passes and 2147483648.0 does not. For an 8-bit
            // unsigned type digits is 8, giving 0 up to 256. 2.5 fails the trunc test and ends in
            // the integer error.
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double lowest = std::is_signed_v<T> ? -limit : 0.0;
            if (d >= lowest && d < limit && std::trunc(d) == d) {
                out = static_cast<T>(d);
                return true;
            }
        }
        ExpectError(context, "an integer", value);
        return false;
    } else {
        // Unlimited values (a joint's break force) are written as these words: JSON has no
        // infinity, and a copy must keep them.
        if (value.is_string() && (value == "Infinity" || value == "-Infinity")) {
            out = value == "Infinity" ? std::numeric_limits<T>::infinity() : -std::numeric_limits<T>::infinity();
            return true;
        }
        if (!value.is_number()) {
            ExpectError(context, "a number", value);
            return false;
        }
        const double d = value.get<double>();
        // Checked before narrowing, because converting a double outside the range of float is
        // undefined. 1e39 is refused for a float, whose largest value is about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            context.Error("number " + JsonExcerpt(value) + " is out of range");
            return false;
        }
        out = static_cast<T>(d);
        return true;
    }
}

} // namespace reflect_detail

// Declared ahead of their definitions because the Tracked codec just below calls them.
template <typename T> void ReadValue(const nlohmann::json& value, T& out, ReadContext& context);
template <typename T> nlohmann::json WriteValue(const T& in, WriteContext& context);
template <typename T> void CopyValue(const T& from, T& to, CopyContext& context);

// Content files and template copies see the plain value; the write goes through Set.
template <typename T> struct CustomCodec<Tracked<T>> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& json, Tracked<T>& out, ReadContext& context) {
        // Reading starts from the current value, so an object that names only some components
        // keeps the others: {"y": 2} on (1, 1, 1) gives (1, 2, 1). Set is skipped if anything
        // failed, and the tracked value then stays as it was.
        T value = out.value();
        const int before = context.ErrorCount();
        ReadValue(json, value, context);
        if (context.ErrorCount() == before) out.Set(std::move(value));
    }
    static nlohmann::json Write(const Tracked<T>& in, WriteContext& context) { return WriteValue(in.value(), context); }
    static void Copy(const Tracked<T>& from, Tracked<T>& to, CopyContext& context) {
        // The target's own value is the starting point, since CopyValue can leave parts of its
        // destination alone, such as the members of a record that are not editor fields. The
        // result arrives in a single Set.
        T value = to.value();
        CopyValue(from.value(), value, context);
        to.Set(std::move(value));
    }
};

// The order of the branches matters. The custom codec comes first, bool stands before the
// arithmetic case because bool is arithmetic too and would be read as a number, and the record
// branch at the end takes whatever class is left.
template <typename T> void ReadValue(const nlohmann::json& value, T& out, ReadContext& context) {
    using namespace reflect_detail;
    if constexpr (CustomCodec<T>::enabled) {
        CustomCodec<T>::Read(value, out, context);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean())
            out = value.get<bool>();
        else
            ExpectError(context, "true or false", value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        ReadNumber(value, out, context);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        // The range is judged by the underlying type, so a number without a matching enumerator is
        // stored as it is.
        if (ReadNumber(value, raw, context)) out = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string())
            out = value.get<std::string>();
        else
            ExpectError(context, "a string", value);
    } else if constexpr (std::is_same_v<T, ClassRef>) {
        // Null and the empty string both mean no class. Other names must already be registered
        // when the value is read; if not, out keeps its earlier class.
        if (value.is_null()) {
            out = ClassRef{};
        } else if (!value.is_string()) {
            ExpectError(context, "a class name", value);
        } else if (!value.get<std::string>().empty() && !TypeRegistry::Get().Find(value.get<std::string>())) {
            context.Error("unknown class '" + value.get<std::string>() + "'");
        } else {
            out = ClassRef(value.get<std::string>());
        }
    } else if constexpr (IsGlmVec<T>::value || std::is_same_v<T, Quaternion>) {
        constexpr int n = IsGlmVec<T>::value ? static_cast<int>(T::length()) : 4;
        static const char* const names[4] = {"x", "y", "z", "w"};
        // Works on a copy, so that a bad component can return with out untouched. An array must
        // give exactly n numbers, in x, y, z, w order; an object may name a few, and the rest keep
        // their present values.
        T result = out;
        if (value.is_array()) {
            if (value.size() != static_cast<std::size_t>(n)) {
                context.Error("expected " + std::to_string(n) + " numbers, found " + std::to_string(value.size()));
                return;
            }
            for (int i = 0; i < n; ++i) {
                auto step = context.Index(i);
                const int before = context.ErrorCount();
                typename T::value_type component{};
                ReadNumber(value[i], component, context);
                if (context.ErrorCount() != before) return;
                result[i] = component;
            }
        } else if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                int index = -1;
                for (int i = 0; i < n; ++i)
                    if (it.key() == names[i]) index = i;
                auto step = context.Key(it.key());
                // An unknown name is reported but the loop goes on, so the valid components still
                // reach out. A bad number, in contrast, gives up the whole value.
                if (index < 0) {
                    context.Error("unknown field '" + it.key() + "'");
                    continue;
                }
                const int before = context.ErrorCount();
                typename T::value_type component{};
                ReadNumber(*it, component, context);
                if (context.ErrorCount() != before) return;
                result[index] = component; // glm quaternions index x, y, z, w too
            }
        } else {
            ExpectError(context, "an object or an array of numbers", value);
            return;
        }
        out = result;
    } else if constexpr (std::is_same_v<T, Color> || std::is_same_v<T, Rect>) {
        if (!value.is_object()) {
            ExpectError(context, "an object", value);
            return;
        }
        // Follows the rules of the vector objects above: {"a": 0} changes only the alpha of a
        // Color, an unknown name is reported and passed over, and a bad number leaves out as it
        // was.
        T result = out;
        for (auto it = value.begin(); it != value.end(); ++it) {
            auto step = context.Key(it.key());
            float* slot = nullptr;
            if constexpr (std::is_same_v<T, Color>) {
                if (it.key() == "r") slot = &result.r;
                if (it.key() == "g") slot = &result.g;
                if (it.key() == "b") slot = &result.b;
                if (it.key() == "a") slot = &result.a;
            } else {
                if (it.key() == "x") slot = &result.x;
                if (it.key() == "y") slot = &result.y;
                if (it.key() == "width") slot = &result.width;
                if (it.key() == "height") slot = &result.height;
            }
            if (!slot) {
                context.Error("unknown field '" + it.key() + "'");
                continue;
            }
            const int before = context.ErrorCount();
            float v = 0;
            ReadNumber(*it, v, context);
            if (context.ErrorCount() != before) return;
            *slot = v;
        }
        out = result;
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
        } else {
            // A filled optional is read on top of its present value and an empty one on top of a
            // default, so fields missing from a nested record survive. On an error the optional
            // keeps its state, which includes staying empty.
            typename T::value_type inner = out.value_or(typename T::value_type{});
            const int before = context.ErrorCount();
            ReadValue(value, inner, context);
            if (context.ErrorCount() == before) out = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            ExpectError(context, "a list", value);
            return;
        }
        T result;
        result.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto step = context.Index(i);
            // Elements start from a default, not from the old list, and a failed one is still
            // added so that later indices do not shift: [1, "x", 3] read into a list of int gives
            // 1, 0, 3 and one error.
            typename T::value_type element{};
            ReadValue(value[i], element, context);
            result.push_back(std::move(element));
        }
        out = std::move(result);
    } else if constexpr (IsMap<T>::value) {
        using K = typename T::key_type;
        if (!value.is_object()) {
            ExpectError(context, "a dictionary", value);
            return;
        }
        T result;
        for (auto it = value.begin(); it != value.end(); ++it) {
            auto step = context.Key(it.key());
            K key{};
            if constexpr (std::is_same_v<K, std::string>) {
                key = it.key();
            } else {
                // Number and enum keys are written as their decimal text.
                const int before = context.ErrorCount();
                // Parsing turns the text "5" into the number 5. Exceptions are off, so text that
                // is not JSON comes back as discarded; it is then passed on as a string and
                // ReadValue reports the mismatch. An entry with a bad key is dropped, while one
                // with a bad value stays in the map with whatever could be read.
                nlohmann::json parsed = nlohmann::json::parse(it.key(), nullptr, false);
                if (parsed.is_discarded()) parsed = it.key();
                ReadValue(parsed, key, context);
                if (context.ErrorCount() != before) continue;
            }
            typename T::mapped_type element{};
            ReadValue(*it, element, context);
            result[std::move(key)] = std::move(element);
        }
        out = std::move(result);
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_cv_t<std::remove_reference_t<decltype(*out.Get())>>;
        std::shared_ptr<Object> keep;
        const int before = context.ErrorCount();
        Object* object = ResolveObjectReference(value, context, keep);
        // ResolveObjectReference can return null with or without an error, so the count has to be
        // compared: an error leaves the old reference in place, a plain null clears it.
        if (context.ErrorCount() != before) return;
        if (!object) {
            out.Reset();
            return;
        }
        Target* adapted = AdaptObject<Target>(object);
        if (!adapted) {
            context.Error("the referenced " + object->TypeName() + " '" + object->GetName() + "' is not a " +
                          SimpleTypeName<Target>());
            return;
        }
        out = Ref<Target>(adapted);
    } else if constexpr (IsShared<T>::value) {
        using Target = typename T::element_type;
        if constexpr (std::is_base_of_v<Object, Target>) {
            std::shared_ptr<Object> keep;
            const int before = context.ErrorCount();
            Object* object = ResolveObjectReference(value, context, keep);
            if (context.ErrorCount() != before) return;
            if (!object) {
                out.reset();
                return;
            }
            Target* adapted = AdaptObject<Target>(object);
            // The share in keep is empty when the reference was a local id or a plain external, so
            // there is no ownership to store. A shared_ptr field therefore accepts only what was
            // resolved as an asset.
            if (!adapted || !keep) {
                context.Error(adapted ? "a scene object cannot be held as an asset"
                                      : "the referenced " + object->TypeName() + " '" + object->GetName() +
                                            "' is not a " + SimpleTypeName<Target>());
                return;
            }
            // Shares the ownership of keep but points at adapted, which may be another object than
            // the one resolved, such as a component of a GameObject asset. The asset then lives at
            // least as long as this pointer.
            out = std::shared_ptr<Target>(keep, adapted);
        } else {
            // A polymorphic record: {"type": "ConcreteName", ...fields}.
            if (value.is_null()) {
                out.reset();
                return;
            }
            const TypeInfo* base = RequireType(typeid(Target), &context, "record");
            if (!base) return;
            const TypeInfo* created = nullptr;
            void* raw = CreateTagged(value, *base, created, context);
            if (!raw) return;
            // Owned through a pointer of the declared type, so that a record sharing itself
            // (enable_shared_from_this) is hooked up; the deleter frees the created type.
            auto destroy = created->destroy;
            // The deleter ignores its argument and frees raw, the address that create returned,
            // because the pointer converted to Target can differ from it.
            std::shared_ptr<Target> record(static_cast<Target*>(created->Upcast(raw, base)),
                                           [destroy, raw](Target*) { destroy(raw); });
            // Filled through raw, since created describes the most-derived object and not its
            // Target part. The new record is stored even if some of its fields gave errors, and
            // those fields keep what creation gave them or what was read so far.
            ReadRecord(*created, raw, value, context);
            out = std::move(record);
        }
    } else {
        static_assert(std::is_class_v<T>, "this field type has no JSON form; specialise engine::CustomCodec");
        // A plain record is read in place: fields missing from the JSON keep their values, and
        // fields read before an error stay changed.
        const TypeInfo* type = RequireType(typeid(T), &context, "record");
        if (type) ReadRecord(*type, &out, value, context);
    }
}

// Gives the form that ReadValue accepts for the same T. There is no error result for the caller: a
// record type that is not registered is logged and written as null.
template <typename T> nlohmann::json WriteValue(const T& in, WriteContext& context) {
    using namespace reflect_detail;
    if constexpr (CustomCodec<T>::enabled) {
        return CustomCodec<T>::Write(in, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isinf(in)) return in > 0 ? "Infinity" : "-Infinity";
        return in;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return in;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(in);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return in;
    } else if constexpr (std::is_same_v<T, ClassRef>) {
        return in.Name();
    } else if constexpr (IsGlmVec<T>::value || std::is_same_v<T, Quaternion>) {
        static const char* const names[4] = {"x", "y", "z", "w"};
        constexpr int n = IsGlmVec<T>::value ? static_cast<int>(T::length()) : 4;
        nlohmann::json result = nlohmann::json::object();
        for (int i = 0; i < n; ++i) result[names[i]] = in[i];
        return result;
    } else if constexpr (std::is_same_v<T, Color>) {
        return {{"r", in.r}, {"g", in.g}, {"b", in.b}, {"a", in.a}};
    } else if constexpr (std::is_same_v<T, Rect>) {
        return {{"x", in.x}, {"y", in.y}, {"width", in.width}, {"height", in.height}};
    } else if constexpr (IsOptional<T>::value) {
        return in ? WriteValue(*in, context) : nlohmann::json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        nlohmann::json result = nlohmann::json::array();
        for (const auto& element : in) result.push_back(WriteValue(static_cast<const typename T::value_type&>(element), context));
        return result;
    } else if constexpr (IsMap<T>::value) {
        nlohmann::json result = nlohmann::json::object();
        for (const auto& [key, element] : in) {
            // A key that is not a string becomes the text of its JSON form, so the number 5 is
            // written as "5", which ReadValue parses back into a number.
            if constexpr (std::is_same_v<typename T::key_type, std::string>)
                result[key] = WriteValue(element, context);
            else
                result[WriteValue(key, context).dump()] = WriteValue(element, context);
        }
        return result;
    } else if constexpr (IsRef<T>::value) {
        return WriteObjectReference(in.Get(), nullptr, context);
    } else if constexpr (IsShared<T>::value) {
        using Target = typename T::element_type;
        if (!in) return nullptr;
        if constexpr (std::is_base_of_v<Object, Target>) {
            std::shared_ptr<Object> owner(in, static_cast<Object*>(in.get()));
            return WriteObjectReference(in.get(), &owner, context);
        } else {
            const TypeInfo* type = nullptr;
            const void* most = in.get();
            // For a polymorphic Target, typeid(*in) names the actual class, and the dynamic_cast
            // to const void* gives the start of that complete object, the address from which this
            // type's Upcast has to begin. For other types the declared type and the stored pointer
            // are used as they are.
            if constexpr (std::is_polymorphic_v<Target>) {
                type = RequireType(typeid(*in), nullptr, "record");
                most = dynamic_cast<const void*>(in.get());
            } else {
                type = RequireType(typeid(Target), nullptr, "record");
            }
            if (!type) return nullptr;
            nlohmann::json result = nlohmann::json::object();
            result["type"] = type->name;
            result.update(WriteRecord(*type, most, context));
            return result;
        }
    } else {
        const TypeInfo* type = RequireType(typeid(T), nullptr, "record");
        return type ? WriteRecord(*type, &in, context) : nlohmann::json(nullptr);
    }
}

// What a write followed by a read gives, without the JSON: values as they are, references to
// objects inside the copy remapped, polymorphic records copied into new instances, assets shared.
// A CustomCodec type may add `static void Copy(const T&, T&, CopyContext&)`; without one it is
// assigned (references through the Ref rule).
template <typename T> void CopyValue(const T& from, T& to, CopyContext& context) {
    using namespace reflect_detail;
    if constexpr (IsRef<T>::value) {
        using Target = std::remove_cv_t<std::remove_reference_t<decltype(*from.Get())>>;
        Target* target = from.Get();
        if (!target) {
            to.Reset();
            return;
        }
        Object* mapped = context.Map(static_cast<Object*>(target));
        // A pointer that Map left unchanged is reused without a cast. A remapped one arrives as an
        // Object and must be cast back to Target; if it is not one, the cast gives null and the
        // Ref is built from that.
        to = Ref<Target>(mapped == static_cast<Object*>(target) ? target : dynamic_cast<Target*>(mapped));
    } else if constexpr (CustomCodec<T>::enabled) {
        // Assignment does not look inside the value, so a custom type that holds references to
        // objects within the copy needs its own Copy to have them remapped.
        if constexpr (requires { CustomCodec<T>::Copy(from, to, context); })
            CustomCodec<T>::Copy(from, to, context);
        else
            to = from;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, ClassRef> || IsGlmVec<T>::value || std::is_same_v<T, Quaternion> ||
                         std::is_same_v<T, Color> || std::is_same_v<T, Rect>) {
        to = from;
    } else if constexpr (IsOptional<T>::value) {
        if (!from) {
            to.reset();
        } else {
            // Starts from the target's present value, or from a default if it has none, because
            // copying a record covers only its editor fields and leaves the other members of inner
            // alone.
            typename T::value_type inner = to.value_or(typename T::value_type{});
            CopyValue(*from, inner, context);
            to = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        // Elements of these kinds hold no references, so the list can be assigned whole. Others
        // are copied one at a time, as they may contain references to remap or records that need
        // an instance of their own.
        if constexpr (std::is_arithmetic_v<E> || std::is_enum_v<E> || std::is_same_v<E, std::string> ||
                      IsGlmVec<E>::value || std::is_same_v<E, Quaternion> || std::is_same_v<E, Color>) {
            to = from;
        } else {
            T result;
            result.reserve(from.size());
            for (const auto& element : from) {
                E copied{};
                CopyValue(static_cast<const E&>(element), copied, context);
                result.push_back(std::move(copied));
            }
            to = std::move(result);
        }
    } else if constexpr (IsMap<T>::value) {
        T result;
        // Keys are taken over unchanged; only the mapped values go through CopyValue.
        for (const auto& [key, element] : from) {
            typename T::mapped_type copied{};
            CopyValue(element, copied, context);
            result.emplace(key, std::move(copied));
        }
        to = std::move(result);
    } else if constexpr (IsShared<T>::value) {
        using Target = typename T::element_type;
        if constexpr (std::is_base_of_v<Object, Target>) {
            to = from;
        } else {
            if (!from) {
                to.reset();
                return;
            }
            // Two types are in play: the actual class is created and copied, while the declared
            // one is what the finished pointer is converted to. If either is not registered, or
            // the actual class cannot be created, the target keeps its old record.
            const TypeInfo* base = RequireType(typeid(Target), nullptr, "record");
            const TypeInfo* type = base;
            const void* most = from.get();
            if constexpr (std::is_polymorphic_v<Target>) {
                type = RequireType(typeid(*from), nullptr, "record");
                most = dynamic_cast<const void*>(from.get());
            }
            if (!base || !type || type->isAbstract || !type->create) return;
            void* raw = type->create();
            // Takes charge of raw before the fields are copied, so the instance is freed through
            // destroy even if copying throws. The final pointer shares this ownership. Each call
            // makes a new instance, so one record held by two fields ends up as two separate
            // copies.
            std::shared_ptr<void> owner(raw, type->destroy);
            CopyRecord(*type, most, raw, context);
            to = std::shared_ptr<Target>(owner, static_cast<Target*>(type->Upcast(raw, base)));
        }
    } else {
        static_assert(std::is_class_v<T>, "this field type has no copy; specialise engine::CustomCodec");
        if (const TypeInfo* type = RequireType(typeid(T), nullptr, "record")) CopyRecord(*type, &from, &to, context);
    }
}

} // namespace engine
