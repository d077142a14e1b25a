#pragma once
// The eight condition kinds content can choose from.

#include <memory>
#include <string>
#include <vector>

#include "core/state/GameState.h"
#include "gameplay/conditions/CommonConditionBase.h"
#include "platform/reflect/ClassRef.h"

namespace qv {

class CommonTutorialConfig;

// Ads were switched off (bought or granted). Reads the saved state itself, so it can be asked
// while the ad manager is still being made.
class AdsDisabledCondition : public CommonConditionBase {
public:
    IConditionController* ConditionController() const override;
    bool IsSuccessImpl() const override;
};

class BattlesCountCondition : public CommonConditionBase {
public:
    IConditionController* ConditionController() const override;
    std::string FailTextValue() const override { return std::to_string(_minValue + 1); }
    bool IsSuccessImpl() const override;

    int _minValue = 0;
};

class CompletedLevelsCondition : public CommonConditionBase {
public:
    IConditionController* ConditionController() const override;
    std::string FailTextValue() const override { return std::to_string(_minValue + 1); }
    bool IsSuccessImpl() const override;
    int MinValue() const { return _minValue; }

    int _minValue = 0;
};

// The tutorial was completed (it may no longer be shown).
class CompleteTutorialCondition : public CommonConditionBase {
public:
    IConditionController* ConditionController() const override;
    bool IsSuccessImpl() const override;

    std::shared_ptr<CommonTutorialConfig> _config;
};

// The current screen is exactly the named class.
class CurrentScreenCondition : public CommonConditionBase {
public:
    IConditionController* ConditionController() const override;
    bool IsSuccessImpl() const override;

    engine::ClassRef _screenType;
};

class GameStateCondition : public CommonConditionBase {
public:
    IConditionController* ConditionController() const override;
    bool IsSuccessImpl() const override;

    std::vector<GameState> _states;
};

class LevelStartedCondition : public CommonConditionBase {
public:
    IConditionController* ConditionController() const override;
    bool IsSuccessImpl() const override;
};

class NestingIndexCondition : public CommonConditionBase {
public:
    IConditionController* ConditionController() const override;
    bool IsSuccessImpl() const override;

    int _targetIndex = 0;
};

} // namespace qv
