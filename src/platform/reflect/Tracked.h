#pragma once
// A component field whose writes tell its owner. Servers keep what they built from such fields
// (a body's mass properties, a renderer's draw state) until the owner says one changed, instead
// of comparing every field every frame. It reads as its value; writing a different value calls
// the owner's FieldChanged(). Content loading and template copies write through the same path
// (the reflection layer's codec for it is in Codec.h).

#include <cstddef>
#include <type_traits>
#include <utility>


namespace engine {

class TrackedOwner {
public:
    // Called after a tracked field of this object took a different value.
    virtual void FieldChanged() = 0;

protected:
    ~TrackedOwner() = default;
};

template <typename T> class Tracked {
public:
    using value_type = T;

    explicit Tracked(TrackedOwner* owner, T value = T{}) : _value(std::move(value)), _owner(owner) {}
    // A copy is a detached value (the reflection layer's temporaries); it tells nobody.
    Tracked(const Tracked& other) : _value(other._value), _owner(nullptr) {}
    Tracked& operator=(const Tracked& other) {
        Set(other._value);
        return *this;
    }
    Tracked& operator=(const T& value) {
        Set(value);
        return *this;
    }
    Tracked& operator=(T&& value) {
        Set(std::move(value));
        return *this;
    }
    template <typename U>
        requires(!std::is_same_v<std::decay_t<U>, T> && !std::is_same_v<std::decay_t<U>, Tracked> &&
                 std::is_assignable_v<T&, U &&>)
    Tracked& operator=(U&& value) {
        Set(T(std::forward<U>(value)));
        return *this;
    }

    operator const T&() const { return _value; }
    const T& value() const { return _value; }
    // Pointer fields (shared_ptr) read through as the pointer does.
    decltype(auto) operator->() const {
        if constexpr (requires { _value.operator->(); })
            return (_value);
        else
            return &_value;
    }
    decltype(auto) operator*() const
        requires requires(const T& t) { *t; }
    {
        return *_value;
    }
    explicit operator bool() const
        requires(std::is_class_v<T> && std::is_constructible_v<bool, const T&>)
    {
        return static_cast<bool>(_value);
    }

    void Set(T value) {
        if constexpr (requires { _value == value; })
            if (_value == value) return;
        _value = std::move(value);
        if (_owner) _owner->FieldChanged();
    }

    // Read access for list fields (`renderer->sharedMaterials[0]`, range-for).
    decltype(auto) operator[](std::size_t i) const
        requires requires(const T& t) { t[i]; }
    {
        return _value[i];
    }
    auto begin() const
        requires requires(const T& t) { t.begin(); }
    {
        return _value.begin();
    }
    auto end() const
        requires requires(const T& t) { t.end(); }
    {
        return _value.end();
    }
    auto size() const
        requires requires(const T& t) { t.size(); }
    {
        return _value.size();
    }
    bool empty() const
        requires requires(const T& t) { t.empty(); }
    {
        return _value.empty();
    }

    template <typename U> Tracked& operator+=(const U& v) { Set(_value + v); return *this; }
    template <typename U> Tracked& operator-=(const U& v) { Set(_value - v); return *this; }
    template <typename U> Tracked& operator*=(const U& v) { Set(_value * v); return *this; }
    template <typename U> Tracked& operator/=(const U& v) { Set(_value / v); return *this; }
    template <typename U> Tracked& operator|=(const U& v) { Set(static_cast<T>(_value | v)); return *this; }
    template <typename U> Tracked& operator&=(const U& v) { Set(static_cast<T>(_value & v)); return *this; }

    friend bool operator==(const Tracked& a, const T& b)
        requires requires(const T& x) { x == x; }
    {
        return a._value == b;
    }
    friend bool operator==(const Tracked& a, const Tracked& b)
        requires requires(const T& x) { x == x; }
    {
        return a._value == b._value;
    }

private:
    T _value;
    TrackedOwner* _owner;
};

} // namespace engine
