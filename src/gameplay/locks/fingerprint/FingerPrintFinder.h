#pragma once
// The fingerprint scanner: follows the pointer while it is held, probes for printed buttons
// under it at an interval, and scans a print for the scan time. Dispose stops everything it
// scheduled and parks it at its finish point.

#include <functional>
#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
class GameObject;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonInputReader;
class FingerPrintButton;
class TapticSettings;
namespace CustomUpdate {
class Timer;
}

class FingerPrintFinder : public engine::Behaviour {
public:
    engine::Event<FingerPrintButton*> OnCollideButton;

    void Initialize();
    void Dispose();
    bool IsInitialized() const { return _isInitialized; }

    void Scan(FingerPrintButton* scanButton, std::function<void()> success);
    // Stops the scan and probes again.
    void BreakScan();
    void ResumeIdleRaycasting();
    void SwitchScanEffectActivity(bool isActive);
    // Cancels the scheduled probe and drops the scan timer.
    void StopAll();
    FingerPrintButton* RaycastButton() const;
    bool IsScanning() const { return _scanTimer != nullptr; }
    bool IsDragging() const { return _isDragging; }

    void Update() override;
    void OnDestroy() override;

    void InputReaderOnOnPointerDownEvent(engine::Vector2 position);
    void InputReaderOnOnPointerUpEvent();
    void OnReaderPointerDown(engine::Vector2 position) { InputReaderOnOnPointerDownEvent(position); }

    // Editor data.
    float _finderDistanceFromCamera = 5;
    float _moveAcceleration = 10;
    float _delayBetweenFinds = 0.1f;
    engine::Vector3 _finderOffset{0};
    engine::Ref<engine::Transform> _defaultPoint;
    engine::Ref<engine::Transform> _finishPoint;
    engine::Ref<engine::GameObject> _scanEffect;
    float _scanTime = 1;
    engine::Ref<engine::Transform> _raycastsForwardsRoot;
    engine::Ref<CommonInputReader> _inputReader;

    engine::Vector3 targetMovingPosition{0};

private:
    static const engine::TypeRegistration reflection;
    void StartTryRaycast();

    bool _isInitialized = false;
    bool _isDragging = false;
    std::shared_ptr<CustomUpdate::Timer> _scanTimer;
    // The last timer stopped, kept until the next one goes: it may be stopped from its own tick.
    std::shared_ptr<CustomUpdate::Timer> _retiredTimer;
    engine::SubscriptionToken _scanTickToken = 0;
    engine::SubscriptionToken _scanCompleteToken = 0;
    engine::RoutineHandle _delayedRaycastRoutine;
    engine::Ref<engine::Transform> _currentDefaultPoint;
    std::shared_ptr<TapticSettings> _tapticSettings;
};

} // namespace qv
