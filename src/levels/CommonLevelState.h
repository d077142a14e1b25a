#pragma once
// Where a level is in its life.

namespace qv {

enum class CommonLevelState { None = 0, Initialized = 1, Started = 2, Finished = 3, Disposed = 4 };

} // namespace qv
