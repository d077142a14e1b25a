#pragma once
// The haptics settings asset: whether haptics start switched on at the first launch.

#include "platform/assets/Asset.h"

namespace qv {

class TapticConfig : public engine::ScriptableObject {
public:
    bool IsDefaultEnabled = true;
};

} // namespace qv
