#pragma once
// The texts that condition UI elements compare their configured type against.

namespace qv {

class ConditionUiTypes {
public:
    static constexpr const char* None = "None";
    static constexpr const char* WinsCount = "WinsCount";
    static constexpr const char* BattlesCount = "BattlesCount";
};

} // namespace qv
