/*
 * Converts between typed text and values in two directions. Reading trims the blanks, then demands
 * that the whole rest be consumed, and reports failure as an empty optional so that callers choose
 * their own fallback. Writing produces text that the matching ParseValue accepts again.
 */
#include "services/debug/MarketingValues.h"
#if QV_DEVELOPMENT_TOOLS

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace qv::marketing {

namespace {
// The result points into the caller's string, so it must not be used after that string is gone or
// changed.
std::string_view Trimmed(const std::string& text) {
    std::string_view view(text);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front()))) view.remove_prefix(1);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back()))) view.remove_suffix(1);
    return view;
}

// std::from_chars reads the same in every locale; a leading '+' is allowed as people type it.
template <typename T> std::optional<T> Number(const std::string& text) {
    std::string_view view = Trimmed(text);
    // std::from_chars rejects a leading plus, so one is removed: "+5" is read as "5".
    if (!view.empty() && view.front() == '+') view.remove_prefix(1);
    if (view.empty() || view.front() == '+') return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // Both checks are needed: 3000000000 as an int sets the error, while "12abc" parses without
    // one but stops at the "a". "1.5" as an int stops at the point and fails likewise.
    if (error != std::errc() || end != view.data() + view.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // "nan" or "inf" added to a balance would spoil the save for good.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths are what make the index valid for both texts below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// std::to_chars without a format picks the shortest text that reads back to the same value, so
// 0.1f gives "0.1" and 100000 gives "1e+05", which Number also accepts.
template <typename T> std::string Shortest(T value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}
} // namespace

template <> std::optional<bool> ParseValue<bool>(const std::string& text) {
    const std::string_view view = Trimmed(text);
    if (EqualsIgnoringCase(view, "true")) return true;
    if (EqualsIgnoringCase(view, "false")) return false;
    return std::nullopt;
}
template <> std::optional<int> ParseValue<int>(const std::string& text) { return Number<int>(text); }
template <> std::optional<float> ParseValue<float>(const std::string& text) { return Number<float>(text); }
template <> std::optional<double> ParseValue<double>(const std::string& text) { return Number<double>(text); }
// Text is handed back untrimmed and never fails, unlike the other types.
template <> std::optional<std::string> ParseValue<std::string>(const std::string& text) { return text; }

std::string ValueText(bool value) { return value ? "True" : "False"; }
std::string ValueText(int value) { return std::to_string(value); }
std::string ValueText(float value) { return Shortest(value); }
std::string ValueText(double value) { return Shortest(value); }

} // namespace qv::marketing

#endif
