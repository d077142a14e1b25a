#pragma once
// One chest of the chest room: closed, it shows the closed picture and takes a press; pressed,
// the room opens it with a reward, which is granted at once, and the chest shows the reward's
// picture (and its amount for coins). The 3D form plays its "Show" trigger when the room comes
// up (one chest after another) and its "Open" trigger before it shows the reward; those delays
// are visuals only and stop when the room closes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/effects/SpawnedEffect.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "ui/IScreenComponent.h"
#include "ui/SceneObjectsSwitcher.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
} // namespace engine

namespace qv {

class AudioSystemUnit;
class ChestRoomSettings;
class EffectSpawner;
class RewardSO;
class SwitchableUiElementBase;

// Collects what a chest gives; a subclass may stage a currency reward (a fly) before it is granted.
class ChestRoomElementImplementationBase : public engine::Behaviour {
public:
    virtual void CollectCurrencyReward(const std::shared_ptr<RewardSO>& reward, std::function<void()> callback);
    void CollectReward(bool isCurrency, const std::shared_ptr<RewardSO>& reward, std::function<void()> callback);
};

struct RewardTypeInfo {
    std::string RewardType;
    std::shared_ptr<AudioSystemUnit> OpenSound;
};

class ChestRoomElementBase : public engine::Behaviour, public IScreenComponent {
public:
    engine::Event<ChestRoomElementBase*> OnButtonDownEvent;

    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    virtual void SetRewarded(const std::shared_ptr<RewardSO>& reward);
    virtual void SetClosed();
    // The room closed: visuals still pending stop (the reward was granted at the press).
    virtual void StopPending() {}

    bool IsOpened() const { return _isOpened; }
    const std::shared_ptr<RewardSO>& ShownReward() const { return _shownReward; }
    engine::Button* ButtonComponent() const { return _button.Get(); }

    // Authored data.
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _text;
    std::vector<engine::Ref<engine::Image>> _images;
    SceneObjectsSwitcher _openedElementsSwitcher;
    SceneObjectsSwitcher _currencyRewardSwitcher;
    engine::Ref<ChestRoomElementImplementationBase> _implementation;
    engine::Ref<SwitchableUiElementBase> _openedSwitcherElement;
    engine::Ref<SwitchableUiElementBase> _currencySwitcherElement;
    std::vector<RewardTypeInfo> _rewardTypeInfos;
    std::shared_ptr<AudioSystemUnit> _openSound;
    int Index = 0;

protected:
    // The look of an opened chest: its reward's picture and sound.
    virtual void ApplyRewarded(const std::shared_ptr<RewardSO>& reward, const RewardTypeInfo& info);
    void ShowReward(const std::shared_ptr<RewardSO>& reward, const RewardTypeInfo& info);
    void SetOpened(bool isOpened);
    static void PlaySound(const std::shared_ptr<AudioSystemUnit>& sound);
    const ChestRoomSettings* Settings() const;

private:
    void Collect(const std::shared_ptr<RewardSO>& reward);

    bool _isOpened = false;
    std::shared_ptr<RewardSO> _shownReward;
    engine::SubscriptionToken _clickToken = 0;
};

class ChestRoomElement3d : public ChestRoomElementBase {
public:
    static constexpr const char* ShowTrigger = "Show";
    static constexpr const char* OpenTrigger = "Open";

    void SetClosed() override;
    void StopPending() override;
    void OnDestroy() override;

    // Authored data.
    engine::Ref<engine::Animator> _animator;
    float _delayToHideAnimator = 0;
    engine::Ref<EffectSpawner> _openEffect;
    float _showDelay = 0;

protected:
    void ApplyRewarded(const std::shared_ptr<RewardSO>& reward, const RewardTypeInfo& info) override;

private:
    void DestroyEffect();

    SpawnedEffect _spawnedEffect;
    engine::RoutineHandle _showRoutine;
    engine::RoutineHandle _openRoutine;
};

} // namespace qv
