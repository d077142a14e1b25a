#pragma once
// The level type texts that levels and the levels manager compare against.

namespace qv {

class LevelTypes {
public:
    static constexpr const char* Normal = "Normal";
    static constexpr const char* Bonus = "Bonus";
    static constexpr const char* Boss = "Boss";
    static constexpr const char* Purchase = "Purchase";
    static constexpr const char* Start = "Start";
    static constexpr const char* Finish = "Finish";
};

} // namespace qv
