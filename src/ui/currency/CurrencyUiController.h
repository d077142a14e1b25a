#pragma once
// A screen's panel of one currency: follows the currency's balance while shown, counts the
// shown number to each new balance on real time, lets its extensions react to the number, and
// owns the fly animations that bring currency into it under text keys ("default" is the main
// one). The textual panel writes the number; the key panel shows one element per unit.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "ui/IScreenComponent.h"
#include "ui/currency/CurrencyAnimationSpawnInfo.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CurrencyAnimationControllerBase;
class CurrencyUiExt;
class ICurrencyHandler;
class ICurrencyReward;
class RewardSO;
class SwitchableUiElementBase;
class TextUniversal;
struct CurrencyUpdateData;

struct CurrencyUiControllerTag {
    static constexpr const char* DefaultKey = "default";
};

class CurrencyUiController : public engine::Behaviour, public IScreenComponent {
public:
    struct AnimationControllerInfo {
        std::string Key;
        engine::Ref<CurrencyAnimationControllerBase> Controller;
    };

    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void SetInfoReward(const std::shared_ptr<RewardSO>& reward);
    virtual void Refresh(double balance, bool isAnimate);
    virtual void ApplyNewBalance(double balance);
    // An unregistered key is logged and bounces nothing.
    void Bounce(engine::Transform* point, const std::string& key);
    // An unregistered key is logged and both callbacks run at once, so the caller's flow goes on.
    void PlayCurrencyAnimation(const CurrencyAnimationSpawnInfo& info, std::function<void()> animationCallback,
                               std::function<void()> firstCollideCallback);
    void SwitchActivity(bool isActive);

    const std::map<std::string, engine::Ref<CurrencyAnimationControllerBase>>& Controllers() const { return _controllers; }
    double LastBalance() const { return _lastBalance; }
    ICurrencyReward* CurrencyReward() const { return _currencyReward; }

    // Authored data.
    std::shared_ptr<RewardSO> _infoReward;
    engine::Ref<CurrencyAnimationControllerBase> _animationController;
    std::vector<AnimationControllerInfo> _additionalControllers;
    engine::Ref<engine::Transform> _root;
    float _durationOfAccrual = 0.5f;
    std::vector<std::shared_ptr<CurrencyUiExt>> _exts;

private:
    static const engine::TypeRegistration reflection;
    void OnBalanceChanged(CurrencyUpdateData data);
    void KillCountUp();
    CurrencyAnimationControllerBase* ControllerFor(const std::string& key, const char* caller) const;

    std::map<std::string, engine::Ref<CurrencyAnimationControllerBase>> _controllers;
    // Set by SetInfoReward from the reward asset, which the panel keeps alive.
    std::shared_ptr<RewardSO> _currencyRewardAsset;
    ICurrencyReward* _currencyReward = nullptr;
    ICurrencyHandler* _subscribedHandler = nullptr;
    engine::SubscriptionToken _balanceSubscription = 0;
    double _lastBalance = 0;
    engine::Tween _changeBalanceTween;
};

class CurrencyTextualUiController : public CurrencyUiController {
public:
    void ApplyNewBalance(double balance) override;

    // Authored data.
    engine::Ref<TextUniversal> _currencyText;
    std::string _currencyTextFormat = "{0}";
    bool _shouldSimplifyText = true;
    int _currencyAmountNumbers = 3;

private:
    static const engine::TypeRegistration reflection;
};

class CurrencyKeysUiController : public CurrencyUiController {
public:
    void Create() override;
    void Refresh(double balance, bool isAnimate) override;

    const std::vector<engine::Ref<SwitchableUiElementBase>>& CreatedElements() const { return _createdElements; }

    // Authored data.
    engine::Ref<SwitchableUiElementBase> _elementTemplate;
    engine::Ref<engine::Transform> _createRoot;
    int _keysCount = 0;

private:
    static const engine::TypeRegistration reflection;
    std::vector<engine::Ref<SwitchableUiElementBase>> _createdElements;
};

} // namespace qv
