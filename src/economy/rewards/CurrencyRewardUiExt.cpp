/*
 * InitializeImpl takes the reward from the element and CollectTask later grants it, so they must
 * run in that order; after DisposeImpl a collect completes at once and grants nothing. A collect
 * first grants without updating the balance display, then fills in the spawn info, then starts the
 * fly with one callback for the balance and one for the task. The postponed balance update is made
 * up for by RefreshBalance, called directly when there is no universal screen.
 */
#include "economy/rewards/CurrencyRewardUiExt.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/state/GameContainer.h"
#include "economy/currencies/ICurrencyHandler.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "economy/rewards/RewardUIElementBase.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "ui/screens/CommonUniversalScreen.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void CurrencyRewardUiExt::InitializeImpl() {
    RewardUIElementBase* element = RewardUIElement();
    // Whatever the element showed before is dropped: a reused element grants only its new reward.
    _reward = element ? element->Reward() : nullptr;
    // This raw pointer looks into the object that _reward owns, so the two are set and cleared
    // together. CollectTask relies on that when it dereferences _reward after testing only the
    // currency side.
    _currencyReward = dynamic_cast<ICurrencyReward*>(_reward.get());
    if (!_currencyReward) _reward = nullptr;
    _rewardEntity = element ? element->RewardEntity() : nullptr;
}

void CurrencyRewardUiExt::DisposeImpl() {
    _reward = nullptr;
    _currencyReward = nullptr;
    _rewardEntity = nullptr;
}

int CurrencyRewardUiExt::FlyCount(double value) const {
    const double count = std::trunc(static_cast<double>(_reward2FlyCount.Evaluate(static_cast<float>(value))));
    // Truncation drops the fraction toward zero, so 7.9 gives 7. Converting NaN, an infinity or a
    // number outside the int range would be undefined behaviour, so those return the lowest int
    // before the cast is reached.
    if (!std::isfinite(count) || count < std::numeric_limits<std::int32_t>::min() ||
        count > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<int>(count);
}

engine::Task<void> CurrencyRewardUiExt::CollectTask() {
    RewardUIElementBase* element = RewardUIElement();
    ICurrencyHandler* currency = _currencyReward ? _currencyReward->CurrencyHandler() : nullptr;
    if (!element || !currency) return engine::Task<void>::CompletedTask();

    // Cleared only after the checks above have passed; on the early return the flag keeps its
    // value and the element's own collect stays in charge.
    element->ShouldCollectReward = false;
    double countValue = 0;
    if (_rewardEntity) {
        currency->CollectWithoutUpdateBalance(_rewardEntity->Value);
        countValue = _rewardEntity->Value;
    } else {
        currency->CollectWithoutUpdateBalance(*_reward);
    }

    CurrencyAnimationSpawnInfo info;
    if (engine::Transform* image = element->ImageTransform()) info.SpawnPosition = image->position();
    ScreensManager* screens = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr;
    if (_isGamePosition) {
        engine::Camera* main = GameContainer::HasInstance() ? GameContainer::Instance()->MainCamera() : nullptr;
        engine::Camera* ui = screens ? screens->GuiCamera() : nullptr;
        // Going through viewport coordinates keeps the relative place on the screen: a point at
        // the centre of the main camera's view lands at the centre of the UI camera's. If either
        // camera is missing, the position is used unconverted.
        if (main && ui) info.SpawnPosition = ui->ViewportToWorldPoint(main->WorldToViewportPoint(info.SpawnPosition));
    }
    if (_countType == CurrencyRewardUiOverrideCountType::Curve) {
        info.ShouldOverrideSpawnCount = true;
        info.OverridenSpawnCount = FlyCount(countValue);
    }
    info.ControllerKey = _currencyAnimationKey;

    CommonUniversalScreen* universal = screens ? screens->GetUniversalScreen<CommonUniversalScreen>() : nullptr;
    if (!universal) {
        // No panel to fly to: the display learns the balance now and the collect ends.
        currency->RefreshBalance();
        return engine::Task<void>::CompletedTask();
    }
    // The callback holds its own copy because this local is gone once the function returns;
    // completing the copy completes the task returned here. The currency handler is captured as a
    // raw pointer, so it must outlive the fly.
    engine::TaskCompletionSource<void> done;
    universal->PlayCurrencyAnimation(
        _currencyReward->RewardType(), info, [done]() mutable { done.TrySetResult(); },
        [currency] { currency->RefreshBalance(); });
    return done.GetTask();
}

QV_REFLECT_ENUM(CurrencyRewardUiOverrideCountType)
    .Value("None", CurrencyRewardUiOverrideCountType::None)
    .Value("Curve", CurrencyRewardUiOverrideCountType::Curve);

QV_REFLECT_TYPE(CurrencyRewardUiExt, RewardUiExt)
    .Field("_currencyAnimationKey", &CurrencyRewardUiExt::_currencyAnimationKey)
    .Field("_isGamePosition", &CurrencyRewardUiExt::_isGamePosition)
    .Field("_countType", &CurrencyRewardUiExt::_countType)
    .Field("_reward2FlyCount", &CurrencyRewardUiExt::_reward2FlyCount);

} // namespace qv
