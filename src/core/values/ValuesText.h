/*
 * Turns a list of values into one line of text. Vectors are formatted here, component by component
 * in the current number culture, while other types go through the shared list joiner.
 */
#pragma once
// The text form of keyed value lists: each value's default text, joined by "," with no spaces.

#include <string>
#include <vector>

#include "core/math/collections/ListUtills.h"
#include "core/text/NumberCulture.h"
#include "core/text/StringUtils.h"
#include "platform/engine/basics/Math.h"

namespace qv {

inline std::string ValueText(const engine::Vector3& v) {
    const NumberCulture& culture = NumberCulture::Current();
    return "(" + StringUtils::ToGeneralString(v.x, culture) + ", " + StringUtils::ToGeneralString(v.y, culture) + ", " +
           StringUtils::ToGeneralString(v.z, culture) + ")";
}

// The branch is chosen at compile time. Vectors join as "(x, y, z),(x, y, z)": a space follows
// commas inside a vector but not those between vectors. An empty list gives empty text.
template <typename T> std::string JoinValuesText(const std::vector<T>& values) {
    if constexpr (std::is_same_v<T, engine::Vector3>) {
        std::string text;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) text += ",";
            text += ValueText(values[i]);
        }
        return text;
    } else {
        return ListUtills::ToJoinedString(values, [](const T& v) -> T { return v; }, ",");
    }
}

} // namespace qv
