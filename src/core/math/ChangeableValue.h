/*
 * Holds values that tell subscribers when they are set, in one version for plain values and one
 * for reference-like types. SetValue skips a value equal to the stored one, raises the pre-change
 * event, stores, then raises the change notification. Reads fall back to the default while nothing
 * is stored. RefTraits tells the reference version what counts as empty and equal for each kind of
 * type.
 */
#pragma once
// Observable values. ChangeableValue<T> holds an optional stored value over a default and
// announces every change; ChangeableValueObject<T> does the same for references (pointers,
// handles, optionals), where an empty reference means nothing is stored.

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace qv {

namespace detail {
// The order of the branches matters: bool is arithmetic too and would otherwise print as 1 or 0. A
// type that fits none of the earlier branches must be convertible to std::string.
template <typename T> std::string ValueText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::ostringstream out;
        // The classic locale keeps the text independent of the global locale, so 1.5 is not
        // written with a comma.
        out.imbue(std::locale::classic());
        out << v;
        return out.str();
    } else if constexpr (requires(const T& t) { t.ToString(); }) {
        return v.ToString();
    } else if constexpr (std::is_enum_v<T>) {
        // An enum without a ToString prints its number, not its name.
        return std::to_string(static_cast<long long>(v));
    } else {
        return std::string(v);
    }
}
} // namespace detail

template <typename T> class ChangeableValue {
public:
    ChangeableValue() = default;
    explicit ChangeableValue(T defaultValue) : _default(std::move(defaultValue)) {}
    // Copying is disabled, so a value and its subscribers stay with one instance.
    ChangeableValue(const ChangeableValue&) = delete;
    ChangeableValue& operator=(const ChangeableValue&) = delete;

    engine::Event<T> OnValueChangedEvent;
    engine::Event<> OnVoidValueChangedEvent;
    engine::Event<T, T> OnPreValueChangedEvent;

    bool HasValue() const { return _value.has_value(); }
    T Value() const { return _value ? *_value : _default; }
    void SetValue(T v) {
        // Only a stored value can stop the call: with default 0 and nothing stored, SetValue(0)
        // stores 0, raises all three events and makes HasValue true. A second SetValue(0) does
        // nothing.
        if (_value && *_value == v) return;
        // Raised before the store, so listeners receive the old and new values while Value() still
        // returns the old one.
        OnPreValueChangedEvent.Invoke(Value(), v);
        _value = v;
        OnValueChangedEvent.Invoke(v);
        OnVoidValueChangedEvent.Invoke();
    }
    const T& Default() const { return _default; }

    std::string ToString() const {
        return "Value:" + detail::ValueText(Value()) + " Default:" + detail::ValueText(_default) +
               " Has:" + (HasValue() ? "True" : "False");
    }

    // What reading a save does: the field becomes a new instance (type default, nothing
    // stored, no subscribers) whose value is then written.
    void ReplaceWithFresh() {
        // Subscribers are dropped without notice and must subscribe again to hear of the value
        // written afterwards.
        OnValueChangedEvent.Clear();
        OnVoidValueChangedEvent.Clear();
        OnPreValueChangedEvent.Clear();
        // The default given to the constructor is lost: an int built with default 5 reads 0 from
        // here on.
        _default = T{};
        _value.reset();
    }

private:
    T _default{};
    // Kept apart from the default, so a stored value that equals the default still counts as
    // stored.
    std::optional<T> _value;
};

namespace detail {
// Left undefined on purpose of the specialisations below: a type that matches none of them does
// not compile when its traits are used.
template <typename T> struct RefTraits;
template <typename T> struct RefTraits<T*> {
    static bool Empty(T* p) { return p == nullptr; }
    // Addresses are compared, so setting the same object again raises nothing, even if its
    // contents have changed.
    static bool Equal(T* a, T* b) { return a == b; }
};
template <typename T> struct RefTraits<engine::Ref<T>> {
    static bool Empty(const engine::Ref<T>& r) { return r.IsEmpty(); }
    static bool Equal(const engine::Ref<T>& a, const engine::Ref<T>& b) { return a == b; }
};
template <typename T> struct RefTraits<std::shared_ptr<T>> {
    static bool Empty(const std::shared_ptr<T>& p) { return !p; }
    static bool Equal(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return a == b; }
};
// Texts are reference values there: an empty text means nothing is stored.
template <> struct RefTraits<std::string> {
    static bool Empty(const std::string& s) { return s.empty(); }
    static bool Equal(const std::string& a, const std::string& b) { return a == b; }
};
template <typename T> struct RefTraits<std::optional<T>> {
    static bool Empty(const std::optional<T>& v) { return !v.has_value(); }
    // Optionals compare by content, unlike the pointers above, so T needs an equality operator.
    static bool Equal(const std::optional<T>& a, const std::optional<T>& b) { return a == b; }
};
} // namespace detail

template <typename T> class ChangeableValueObject {
public:
    ChangeableValueObject() = default;
    explicit ChangeableValueObject(T defaultValue) : _default(std::move(defaultValue)) {}
    ChangeableValueObject(const ChangeableValueObject&) = delete;
    ChangeableValueObject& operator=(const ChangeableValueObject&) = delete;

    engine::Event<T> OnValueChangedEvent;
    engine::Event<T, T> OnPreValueChangedEvent;

    T Value() const { return Traits::Empty(_value) ? _default : _value; }
    void SetValue(T v) {
        // Setting an empty v over a stored "a" raises both events and clears the store, after
        // which Value() returns the default although listeners were handed the empty v. With
        // nothing stored the comparison is skipped, so even an empty v raises both events.
        if (!Traits::Empty(_value) && Traits::Equal(_value, v)) return;
        OnPreValueChangedEvent.Invoke(Value(), v);
        _value = v;
        OnValueChangedEvent.Invoke(v);
    }
    bool HasStoredValue() const { return !Traits::Empty(_value); }
    const T& StoredValue() const { return _value; }

    void ReplaceWithFresh() {
        OnValueChangedEvent.Clear();
        OnPreValueChangedEvent.Clear();
        _default = T{};
        _value = T{};
    }

private:
    using Traits = detail::RefTraits<T>;
    T _default{};
    // Emptiness itself marks that nothing is stored, so no separate flag is needed, and an empty
    // reference cannot override a default that is not empty.
    T _value{};
};

} // namespace qv
