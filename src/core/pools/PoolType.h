#pragma once
// Which pools an object is taken from and returned to.

namespace qv {

enum class PoolType : int { Default = 0, Optimized = 1 };

} // namespace qv
