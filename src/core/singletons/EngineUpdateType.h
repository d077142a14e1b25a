#pragma once
// The frame hub's three updater lists.

namespace qv {

enum class EngineUpdateType { Default = 0, Late = 1, Fixed = 2 };

} // namespace qv
