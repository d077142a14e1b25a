#include "platform/reflect/JsonExcerpt.h"

namespace engine {

namespace {

// One level only: the members of a list or object print as scalars or as "[...]"/"{...}".
std::string Flat(const nlohmann::json& value, bool top) {
    if (value.is_array()) {
        if (!top) return value.empty() ? "[]" : "[...]";
        std::string out = "[";
        for (std::size_t i = 0; i < value.size() && out.size() < 200; ++i) out += (i ? ", " : "") + Flat(value[i], false);
        return out + "]";
    }
    if (value.is_object()) {
        if (!top) return value.empty() ? "{}" : "{...}";
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() < 200; ++it) {
            out += (first ? "" : ", ") + nlohmann::json(it.key()).dump() + ": " + Flat(it.value(), false);
            first = false;
        }
        return out + "}";
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Only the start of a long string is escaped and shown.
        return nlohmann::json(text.substr(0, 200)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return value.dump();
}

} // namespace

std::string JsonExcerpt(const nlohmann::json& value, std::size_t limit) {
    std::string text = Flat(value, true);
    if (text.size() > limit) text = text.substr(0, limit > 3 ? limit - 3 : 0) + "...";
    return text;
}

} // namespace engine
