#pragma once
// Where on the settings screen an entry's element is placed.

namespace qv {

enum class CommonSettingsUiTag { Default = 0, Bottom = 1, Top = 2, Custom1 = 3, Custom2 = 4, Custom3 = 5 };

} // namespace qv
