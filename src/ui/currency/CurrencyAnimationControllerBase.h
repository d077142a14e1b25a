#pragma once
// A fly animation of currency objects into a panel: plays with a spawn record and two
// callbacks (the first arrival, the end of the whole animation) and bounces its target point.
// The fly kinds derive from it. A play asked to block the UI holds the screens manager's
// Default block until it ends; overlapping blocking plays keep it until the last has ended.

#include <functional>
#include <memory>

#include "platform/animation/AnimationCurve.h"
#include "platform/assets/Asset.h"
#include "platform/engine/objects/Component.h"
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

// One play of a fly: its own callbacks, how many of its objects still fly and whether it holds
// the UI block. Each play ends exactly once: the first arrival (when not heard yet), then the end.
class CurrencyFlyPlay {
public:
    std::function<void()> animationCallback;
    std::function<void()> firstCollideCallback;
    int remaining = 0;
    bool isFirstDone = false;
    bool isFinished = false;
    bool holdsBlock = false;
    engine::Ref<CurrencyAnimationControllerBase> owner;

    // The first arrival runs the first-collide callback; the last one ends the play.
    void Arrive();
    // Runs the first-collide callback unless it ran already.
    void First();
    // Lifts the play's block, then the first-collide callback (when not run yet), then the end.
    void Finish();
};

class CurrencyAnimationSettingsBase : public engine::ScriptableObject {
public:
    float TargetInteractScale = 1;
    float TargetInteractDuration = 0;
    engine::AnimationCurve TargetInteractCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

class CurrencyAnimationControllerBase : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override { ApplyNewAnimationInfo(_animationInfo); }
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override {}
    void Hide() override {}
    void OnDestroy() override;

    virtual void Play(const CurrencyAnimationSpawnInfo& info, std::function<void()> animationCallback,
                      std::function<void()> firstCollideCallback);
    // One bounce at a time; an empty point means the target point.
    virtual void BounceTargetPoint(engine::Transform* point);
    virtual void ApplyNewAnimationInfo(const std::shared_ptr<CurrencyAnimationSettingsBase>&) {}

    engine::Transform* SpawnCurrencyRoot() const { return _spawnCurrencyRoot.Get(); }
    void SetSpawnCurrencyRoot(engine::Transform* root) { _spawnCurrencyRoot = root; }
    const std::shared_ptr<CurrencyAnimationSettingsBase>& AnimationInfo() const { return _animationInfo; }
    void SetAnimationInfo(std::shared_ptr<CurrencyAnimationSettingsBase> info) {
        _animationInfo = std::move(info);
        ApplyNewAnimationInfo(_animationInfo);
    }
    engine::Transform* TargetCurrencyPoint() const { return _targetCurrencyPoint.Get(); }
    void SetTargetCurrencyPoint(engine::Transform* point) { _targetCurrencyPoint = point; }
    bool IsBouncing() const { return _scaleTargetTween.IsActive(); }
    // Plays of this controller that hold the UI block now.
    int BlockingPlays() const { return _blockingPlays; }

    // Authored data.
    engine::Ref<engine::Transform> _spawnCurrencyRoot;
    std::shared_ptr<CurrencyAnimationSettingsBase> _animationInfo;
    engine::Ref<engine::Transform> _targetCurrencyPoint;

protected:
    // The base steps of a play, as a record for the kind to end: remembers the spawn info and
    // takes the UI block when the info asks for it.
    std::shared_ptr<CurrencyFlyPlay> BeginPlay(const CurrencyAnimationSpawnInfo& info,
                                               std::function<void()> animationCallback,
                                               std::function<void()> firstCollideCallback);

    // Puts a spawned object at the info's spawn point: its anchored position (x, y) or world
    // position, with local z 0 unless the info keeps the spawn z.
    static void PlaceAtSpawn(engine::Transform* t, const CurrencyAnimationSpawnInfo& info);

    CurrencyAnimationSpawnInfo _currentSpawnInfo;

private:
    friend class CurrencyFlyPlay;
    static const engine::TypeRegistration reflection;
    void ReleaseBlock();

    engine::Tween _scaleTargetTween;
    int _blockingPlays = 0;
    int _blockToken = 0; // the screens manager's hold, while a play blocks
};

} // namespace qv
