#pragma once
// A case change applied to a text (unit names in time texts).

namespace qv {

enum class StringCaseType { None = 0, Lower = 1, Upper = 2 };

} // namespace qv
