#pragma once
// The chest a chest reward shows in the chest popup: it drops in (a sound after a delay), opens
// on "Open" and closes on "Close" (the animator's triggers, each with its sound after a delay).
// The open clip raises the animation event "ChestOpened" when the lid is up; the model relays
// it as OnChestOpened, which the popup waits for before it shows the rewards.

#include <memory>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace qv {

class AudioSystemUnit;

class RewardChestModel : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    static constexpr const char* OpenTrigger = "Open";
    static constexpr const char* CloseTrigger = "Close";
    static constexpr const char* OpenedEvent = "ChestOpened";

    RewardChestModel();

    engine::Event<> OnChestOpened;

    void Start() override;
    void OnDestroy() override;
    void Open();
    void Close();
    // Raised by the open animation.
    void ChestOpened();

    engine::Transform* RewardsSpawnPoint() const { return _rewardsSpawnPoint.Get(); }
    bool IsOpened() const { return _isOpened; }

    // Authored data.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _rewardsSpawnPoint;
    float _dropChestDelay = 0;
    std::shared_ptr<AudioSystemUnit> _dropChestSound;
    float _openChestDelay = 0;
    std::shared_ptr<AudioSystemUnit> _openChestSound;
    float _closeChestDelay = 0;
    std::shared_ptr<AudioSystemUnit> _closeChestSound;

private:
    void PlayAfter(float delay, const std::shared_ptr<AudioSystemUnit>& sound);

    bool _isOpened = false;
};

} // namespace qv
