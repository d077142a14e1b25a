#pragma once
// The game's level manager. Only the debug switch that doors and locks read is here yet; the
// level flow completes it.

#include "levels/CommonLevelsManager.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class LevelsManager : public CommonLevelsManager {
public:
    // Every key-card door and every lock opens at once when set.
    bool IsDebug() const { return _isDebug; }

    // Editor data.
    bool _isDebug = false;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
