/*
 * Keeps a currency panel in step with its currency's balance and routes fly animations to the
 * controller chosen by key. Create resolves the reward and fills the key table; Show then
 * subscribes to the handler and draws the current balance at once. Later changes pass through
 * Refresh, which counts up or jumps, and reach the virtual ApplyNewBalance, where the textual
 * panel writes its number and extensions react. The key panel overrides Refresh instead, switching
 * its elements straight to the final balance.
 */
#include "ui/currency/CurrencyUiController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/content/ComponentUtils.h"
#include "core/text/StringUtils.h"
#include "economy/currencies/ICurrencyHandler.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "ui/FormattedText.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextUniversal.h"
#include "ui/currency/CurrencyAnimationControllerBase.h"
#include "ui/currency/CurrencyUiExt.h"

namespace qv {

void CurrencyUiController::Create() {
    SetInfoReward(_infoReward);
    // The main controller goes in first, so an additional one registered under the default key
    // replaces it. Among additional entries with the same key the last wins.
    _controllers[CurrencyUiControllerTag::DefaultKey] = _animationController;
    for (const AnimationControllerInfo& info : _additionalControllers) _controllers[info.Key] = info.Controller;
}

void CurrencyUiController::SetInfoReward(const std::shared_ptr<RewardSO>& reward) {
    if (!reward) return;
    auto* currencyReward = dynamic_cast<ICurrencyReward*>(reward.get());
    if (!currencyReward) {
        engine::Log::Error("CurrencyUiController: " + gameObject()->GetName() + " was given a reward that grants no currency");
        return;
    }
    // The shared pointer keeps the reward alive for the raw interface pointer stored next to it. A
    // null or unsuitable reward returns earlier and leaves the previous pair in place.
    _currencyRewardAsset = reward;
    _currencyReward = currencyReward;
}

void CurrencyUiController::Show() {
    ICurrencyHandler* handler = _currencyReward ? _currencyReward->CurrencyHandler() : nullptr;
    if (!handler) {
        engine::Log::Error("CurrencyUiController: " + gameObject()->GetName() + " has no currency to show");
    } else if (handler != _subscribedHandler) {
        // Moves the subscription when the reward now names another handler. Showing again with the
        // same handler skips this branch, so balance changes are not heard twice.
        if (_subscribedHandler) _subscribedHandler->UpdateBalance.Unsubscribe(_balanceSubscription);
        _subscribedHandler = handler;
        _balanceSubscription = handler->UpdateBalance.Subscribe(this, &CurrencyUiController::OnBalanceChanged);
    }
    if (handler) Refresh(handler->Balance(), false);
    for (const auto& ext : _exts)
        if (ext) ext->Show();
}

void CurrencyUiController::Hide() {
    if (_subscribedHandler) _subscribedHandler->UpdateBalance.Unsubscribe(_balanceSubscription);
    // Cleared so that the next Show sees a different handler and subscribes again.
    _subscribedHandler = nullptr;
    KillCountUp();
    for (const auto& ext : _exts)
        if (ext) ext->Hide();
}

void CurrencyUiController::OnDestroy() {
    // The subscription calls a method on this object, so it must not outlive it.
    if (_subscribedHandler) _subscribedHandler->UpdateBalance.Unsubscribe(_balanceSubscription);
    _subscribedHandler = nullptr;
    KillCountUp();
}

void CurrencyUiController::OnBalanceChanged(CurrencyUpdateData data) { Refresh(data.newBalance, true); }

// Stops the count where it stands, without jumping to its end; Refresh relies on that to continue
// from the number shown.
void CurrencyUiController::KillCountUp() {
    if (_changeBalanceTween.IsActive()) _changeBalanceTween.Kill(false);
    _changeBalanceTween = engine::Tween();
}

void CurrencyUiController::Refresh(double balance, bool isAnimate) {
    // Written as a negated comparison so that a not-a-number duration, like zero or a negative
    // one, sets the balance at once.
    if (!isAnimate || !(_durationOfAccrual > 0)) {
        KillCountUp();
        ApplyNewBalance(balance);
        return;
    }
    KillCountUp();
    // Counts on from the number shown now, so an interrupted count-up continues smoothly.
    const double from = _lastBalance;
    engine::Ref<CurrencyUiController> self(this);
    // From 100 to 250, a progress of 0.4 shows 160. If the balance then becomes 300, the next
    // count starts at 160. Each step calls the virtual ApplyNewBalance, so panels and extensions
    // also receive the values in between, fractions included.
    _changeBalanceTween = engine::Tweens::ToProgress(
                              [self, from, balance](float progress) {
                                  if (self) self->ApplyNewBalance(from + (balance - from) * progress);
                              },
                              _durationOfAccrual)
                              .SetUpdate(true)
                              .SetLink(gameObject());
}

void CurrencyUiController::ApplyNewBalance(double balance) {
    _lastBalance = balance;
    for (const auto& ext : _exts)
        if (ext) ext->ApplyNewBalance(balance);
}

// An empty key means the main controller. An unknown key and an entry whose controller is unset or
// gone both log the caller's name and return null, which callers must handle.
CurrencyAnimationControllerBase* CurrencyUiController::ControllerFor(const std::string& key, const char* caller) const {
    const std::string name = key.empty() ? CurrencyUiControllerTag::DefaultKey : key;
    auto found = _controllers.find(name);
    if (found == _controllers.end() || !found->second) {
        engine::Log::Error(std::string("CurrencyUiController: ") + caller + " on " + gameObject()->GetName() +
                           " with no fly animation under the key \"" + name + "\"");
        return nullptr;
    }
    return found->second.Get();
}

void CurrencyUiController::Bounce(engine::Transform* point, const std::string& key) {
    if (CurrencyAnimationControllerBase* controller = ControllerFor(key, "Bounce")) controller->BounceTargetPoint(point);
}

void CurrencyUiController::PlayCurrencyAnimation(const CurrencyAnimationSpawnInfo& info,
                                                 std::function<void()> animationCallback,
                                                 std::function<void()> firstCollideCallback) {
    CurrencyAnimationControllerBase* controller = ControllerFor(info.ControllerKey, "PlayCurrencyAnimation");
    if (!controller) {
        // Nothing flies: the caller still gets its arrival and its end, in that order.
        if (firstCollideCallback) firstCollideCallback();
        if (animationCallback) animationCallback();
        return;
    }
    // The copy stays intact through Play even if a callback run there changes or frees the
    // caller's info.
    const CurrencyAnimationSpawnInfo copy = info;
    controller->Play(copy, std::move(animationCallback), std::move(firstCollideCallback));
}

// Acts on the authored root, not on this component's own object; without a root nothing changes.
void CurrencyUiController::SwitchActivity(bool isActive) {
    if (_root) _root->gameObject()->SetActive(isActive);
}

// ---- textual panel ----

void CurrencyTextualUiController::ApplyNewBalance(double balance) {
    CurrencyUiController::ApplyNewBalance(balance);
    std::string number;
    if (_shouldSimplifyText) {
        number = StringUtils::BigNumberToString(balance, _currencyAmountNumbers, true);
    } else {
        // Truncated to a 32-bit integer; out-of-range and not-a-number balances are pinned
        // rather than left to undefined conversion.
        double truncated = std::trunc(balance);
        // Has to come before the clamp, which lets not-a-number through to the cast. With both
        // steps 12.9 shows as 12 and 3000000000 as 2147483647.
        if (std::isnan(truncated)) truncated = 0;
        truncated = std::clamp(truncated, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                               static_cast<double>(std::numeric_limits<std::int32_t>::max()));
        number = std::to_string(static_cast<std::int32_t>(truncated));
    }
    if (_currencyText) SetFormattedText(*_currencyText, _currencyTextFormat, TextFormatValues{number});
}

// ---- key panel ----

void CurrencyKeysUiController::Create() {
    CurrencyUiController::Create();
    ComponentUtils::CheckCreated<SwitchableUiElementBase>(_keysCount, _createdElements, _elementTemplate.Get(),
                                                          _createRoot.Get());
}

void CurrencyKeysUiController::Refresh(double balance, bool isAnimate) {
    // The base may start a count-up for the extensions, while the elements below follow the final
    // balance immediately.
    CurrencyUiController::Refresh(balance, isAnimate);
    const double truncated = std::isnan(balance) ? 0 : std::trunc(balance);
    // Pinned before the cast, since converting a double outside the integer's range is undefined.
    const long long n = static_cast<long long>(std::clamp(truncated, -1e9, 1e9));
    for (int i = 0; i < static_cast<int>(_createdElements.size()); ++i) {
        SwitchableUiElementBase* element = _createdElements[i].Get();
        if (!element) continue;
        // Bounces the last lit element on an animated change. With 5 elements and a balance of 3,
        // elements 0 to 2 are on and element 2 bounces, also when the balance fell from 4. A
        // balance of 0 or one above the element count bounces none.
        if (i == n - 1 && isAnimate) Bounce(element->transform(), "");
        element->SwitchActivity(i < n);
    }
}

// ---- extensions ----

void ZeroSwitchCurrencyUiExt::ApplyNewBalance(double balance) {
    // The comparison is strict: with a minimum of 0, a balance of 0 switches off and 1 switches
    // on. During a count-up it tests the number shown, not the final one.
    if (_hasBalanceSwitch) _hasBalanceSwitch->SwitchActivity(balance > _minValue);
}

QV_REFLECT_RECORD(CurrencyUiExt);
QV_REFLECT_TYPE(ZeroSwitchCurrencyUiExt, CurrencyUiExt)
    .Field("_minValue", &ZeroSwitchCurrencyUiExt::_minValue)
    .Field("_hasBalanceSwitch", &ZeroSwitchCurrencyUiExt::_hasBalanceSwitch);

// The element type of _additionalControllers, registered so that its key and controller are
// described as well.
QV_REFLECT_RECORD(CurrencyUiController::AnimationControllerInfo)
    .Field("Key", &CurrencyUiController::AnimationControllerInfo::Key)
    .Field("Controller", &CurrencyUiController::AnimationControllerInfo::Controller);

// The key table, subscription and tween are left out, being built while the panel runs.
const engine::TypeRegistration CurrencyUiController::reflection =
    engine::TypeBuilder<CurrencyUiController, engine::Behaviour>()
        .Field("_infoReward", &CurrencyUiController::_infoReward)
        .Field("_animationController", &CurrencyUiController::_animationController)
        .Field("_additionalControllers", &CurrencyUiController::_additionalControllers)
        .Field("_root", &CurrencyUiController::_root)
        .Field("_durationOfAccrual", &CurrencyUiController::_durationOfAccrual)
        .Field("_exts", &CurrencyUiController::_exts);

const engine::TypeRegistration CurrencyTextualUiController::reflection =
    engine::TypeBuilder<CurrencyTextualUiController, CurrencyUiController>()
        .Field("_currencyText", &CurrencyTextualUiController::_currencyText)
        .Field("_currencyTextFormat", &CurrencyTextualUiController::_currencyTextFormat)
        .Field("_shouldSimplifyText", &CurrencyTextualUiController::_shouldSimplifyText)
        .Field("_currencyAmountNumbers", &CurrencyTextualUiController::_currencyAmountNumbers);

// _createdElements stays out because Create passes it to be filled from the template.
const engine::TypeRegistration CurrencyKeysUiController::reflection =
    engine::TypeBuilder<CurrencyKeysUiController, CurrencyUiController>()
        .Field("_elementTemplate", &CurrencyKeysUiController::_elementTemplate)
        .Field("_createRoot", &CurrencyKeysUiController::_createRoot)
        .Field("_keysCount", &CurrencyKeysUiController::_keysCount);

} // namespace qv
