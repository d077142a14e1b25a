#pragma once
// A short, flat excerpt of a JSON value for error messages. Messages name the value that was
// refused, but a hostile file can hold a value nested far deeper than a recursive print can
// go, or megabytes long: nested lists and objects show as "[...]" and "{...}", and the text is
// cut at `limit` characters.

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

std::string JsonExcerpt(const nlohmann::json& value, std::size_t limit = 60);

} // namespace engine
