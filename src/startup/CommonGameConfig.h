#pragma once
// The device settings the common start entity applies.

#include "platform/assets/Asset.h"

namespace qv {

class CommonGameConfig : public engine::ScriptableObject {
public:
    bool MultiTouchEnabled = false;
    int TargetFrameRate = 60;
    int vSyncCount = 0;
    bool _isEditorDebug = false;
    bool IsDebug() const { return false; }
};

} // namespace qv
