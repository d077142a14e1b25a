#pragma once
// Maps a value from one authored range onto another, clamping to the input range first.

#include "core/math/ranges/MinMaxFloat.h"

namespace qv {

class Float2Float {
public:
    // Equal input bounds always give the output's Max.
    float Value(float entryValue) const;

    // Editor data.
    MinMaxFloat _entryClamper;
    MinMaxFloat _resultClamper;
};

} // namespace qv
