#pragma once
// Text to value and back for the debug panel's entries. Numbers are read and written the same
// on every host, whatever its locale: "1.5" is one and a half also where the decimal mark is a
// comma. A text that is not wholly a finite number of the type reads as nothing.

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include <optional>
#include <string>

namespace qv::marketing {

template <typename T> std::optional<T> ParseValue(const std::string& text);
template <> std::optional<bool> ParseValue<bool>(const std::string& text);
template <> std::optional<int> ParseValue<int>(const std::string& text);
template <> std::optional<float> ParseValue<float>(const std::string& text);
template <> std::optional<double> ParseValue<double>(const std::string& text);
template <> std::optional<std::string> ParseValue<std::string>(const std::string& text);

std::string ValueText(bool value);
std::string ValueText(int value);
std::string ValueText(float value);
std::string ValueText(double value);
inline std::string ValueText(const std::string& value) { return value; }

} // namespace qv::marketing

#endif
