#pragma once
// The fixed parents the optimized pools keep their objects under.

namespace qv {

enum class OptimizedPoolTargetType : int { None = 0, Default = 1, InGameUi = 2, Default2 = 3, InGameUi2 = 4 };

} // namespace qv
