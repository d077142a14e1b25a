#pragma once
// How a pool is filled ahead of use: not at all, only when it holds nothing, or up to a count.

namespace qv {

enum class PoolPreloadType : int { None = 0, WhenEmpty = 1, CountCheck = 2 };

} // namespace qv
