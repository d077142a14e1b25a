/*
 * Chooses a value's text form at compile time from its type, and calls itself again on what a
 * pointer, optional or shared pointer holds. Branch order matters, because several types satisfy
 * more than one test.
 */
#pragma once
// The default text of a value, as ranges, pairs and keys print it: numbers in their shortest
// exact form with "." as decimal point whatever the device's language, booleans as
// "True"/"False", and nothing for an empty pointer or optional.

#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace qv {

template <typename T> std::string DefaultText(const T& value);

namespace detail {
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T> struct IsSharedPtr : std::false_type {};
template <typename T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <typename T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };

// The buffer exceeds what a 64-bit integer or a shortest-form double needs, so the error code is
// not read. A plain char counts as a number here: 'A' gives "65".
template <typename T> std::string NumberText(T value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}
} // namespace detail

template <typename T> std::string DefaultText(const T& value) {
    // Must precede the arithmetic test, which bool also passes, because to_chars has no bool
    // overload.
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return detail::NumberText(value);
    } else if constexpr (std::is_enum_v<T>) {
        return detail::NumberText(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr) return {};
        // A char pointer is read as zero-terminated text; other pointers print what they point to.
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
            return std::string(value);
        } else {
            return DefaultText(*value);
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        // A shared pointer is streamable too and would print its address, so the unwrapping branch
        // below has to stay ahead of the stream branch.
        return std::string(std::string_view(value));
    } else if constexpr (detail::IsOptional<T>::value || detail::IsSharedPtr<T>::value) {
        if (!value) return {};
        return DefaultText(*value);
    } else if constexpr (detail::Streamable<T>) {
        std::ostringstream os;
        os << value;
        return os.str();
    } else {
        static_assert(detail::Streamable<T>, "DefaultText needs a number, text, pointer or streamable type");
        return {};
    }
}

} // namespace qv
