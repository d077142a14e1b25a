#pragma once
// The display element of one reward: its icon and amount text, a show animation, a spawn
// sound, and the collect. A screen instantiates the element a reward names (RewardSO::
// UiElement, or GetUiElement(tag)), initialises it with the reward (or a reward entity, whose
// value then is the amount shown), and later asks it to collect; the element's extensions may
// take the collect over (CurrencyRewardUiExt flies coins into the currency panel).
//
//   element->Initialize(entity, [] { /* shown */ });
//   element->Collect(true, [] { /* granted and flown */ });
//
// An element may be initialised again with another reward: everything of the previous one is
// dropped first. Dispose ends what the element started (the pending sound, the animation).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/math/MathUtils.h"
#include "economy/rewards/CommonRewardEntity.h"
#include "economy/rewards/RewardUiExt.h"
#include "economy/ExtensionLookup.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/animated/DynamicShowHideUiElementsSequence.h"

namespace engine {
class Image;
class Sprite;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AudioSystemUnit;
class RewardSO;
class TextUniversal;

class RewardUIElementBase : public engine::Behaviour {
public:
    // When the collect switcher (on while the reward waits to be collected) goes off.
    enum class CollectSwitchType { None = 0, Before = 1, After = 2 };

    engine::Event<RewardUIElementBase*> OnCollected;

    void Awake() override;
    void OnDestroy() override;

    // Shows the entity's reward, its value as the amount.
    virtual void Initialize(const std::shared_ptr<CommonRewardEntity>& entity, std::function<void()> showCallback);
    // Shows the reward itself (no entity).
    virtual void Initialize(const std::shared_ptr<RewardSO>& reward, std::function<void()> showCallback);
    virtual void Dispose();
    // Completes when the reward is granted and every extension's part has ended; OnCollected
    // then fires and the callback runs.
    virtual engine::Task<void> Collect(bool shouldCollectReward, std::function<void()> callback);
    virtual void Hide();
    virtual void Refresh();
    // The shown look at once; the show callback runs (once).
    void ForceSkip();

    template <typename T> bool TryGetExt(std::shared_ptr<T>& ext) const { return qv::TryGetExt(_exts, ext); }

    const std::string& Tag() const { return _tag; }
    const std::shared_ptr<RewardSO>& Reward() const { return _reward; }
    const std::shared_ptr<CommonRewardEntity>& RewardEntity() const { return _rewardEntity; }
    engine::Transform* ImageTransform() const;
    std::shared_ptr<engine::Sprite> Sprite() const;
    DynamicShowHideUiElementsSequence& Sequence() { return _sequence; }
    const std::vector<std::shared_ptr<RewardUiExt>>& Exts() const { return _exts; }
    // The show animation has ended.
    bool IsComplete = false;
    // The element itself grants the reward at the end of a collect (an extension may take over).
    bool ShouldCollectReward = true;

    // Authored data.
    std::string _tag;
    engine::Ref<TextUniversal> _rewardText;
    std::string _rewardTextFormat;
    engine::Ref<engine::Image> _rewardImage;
    SceneObjectsSwitcher _collectSwitcher;
    CollectSwitchType _collectSwitch = CollectSwitchType::After;
    DynamicShowHideUiElementsSequence _sequence;
    float _spawnSoundDelay = 0;
    ValueRoundType _valueRoundType = ValueRoundType::None;
    std::shared_ptr<AudioSystemUnit> _spawnSound;
    std::vector<std::shared_ptr<RewardUiExt>> _exts;

private:
    static const engine::TypeRegistration reflection;
    void Show(const std::shared_ptr<RewardSO>& reward, std::function<void()> showCallback);
    void RunShowCallback();
    void StopSound();

    std::shared_ptr<RewardSO> _reward;
    std::function<void()> _showCallback;
    std::shared_ptr<CommonRewardEntity> _rewardEntity;
    engine::RoutineHandle _delay;
    std::vector<engine::Task<void>> _tasks;
};

} // namespace qv
