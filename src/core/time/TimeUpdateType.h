#pragma once
// Which clock a delay or an update follows.

namespace qv {

enum class TimeUpdateType { None = 0, Default = 1, Fixed = 2, Unscaled = 3 };

} // namespace qv
