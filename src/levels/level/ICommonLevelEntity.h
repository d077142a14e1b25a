#pragma once
// A component inside a level that takes part in the level's life.

namespace qv {

class ICommonLevelEntity {
public:
    virtual ~ICommonLevelEntity() = default;
    virtual void LevelInitialize() = 0;
    virtual void LevelDispose() = 0;
    virtual void LevelStart() = 0;
    virtual void LevelFinish(bool isWin) = 0;
};

} // namespace qv
