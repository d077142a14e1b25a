#pragma once
// The pick-and-pins lock: the player turns the pick by circling a finger around it; while the
// bar's arrow stays in a pin's zone that pin fills, and leaving drains it again. A full pin
// springs open; when every pin is open the lock opens.

#include <vector>

#include "gameplay/locks/BaseLockController.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
}

namespace qv {

class CommonInputReader;
class SoundSettings;

class SimpleLockController : public BaseLockController {
public:
    // The pick's angle in degrees (0 to 360), whenever the pick turns.
    engine::Event<float> ChangeAngleEvent;

    std::string CameraType() const override { return "OpenSimpleLock"; }
    std::string LoseType() const override { return "simple_lock_lose"; }
    qv::TutorialType TutorialType() const override { return qv::TutorialType::OpenSimpleLock; }

    void SetSettings(std::shared_ptr<BaseLockSettings> settings) override;
    void ShowLockScreen() override;
    void LockUpdate() override;
    void Start() override;

    float CurrentAngle() const;
    void RotateLock(float angle);
    void OpenPin(int index);
    void TryOpenLock();
    void InvokeDragging();
    float AngleToMain() const { return _angleToMain; }
    bool IsDragging() const { return _isDragging; }
    // A turn in degrees taken into (-180, 180].
    static float WrapAngle(float degrees);

    // The start angle: a whole degree 0..359 outside every zone, drawn uniformly among them;
    // -1 when the zones leave none.
    static int DrawStartAngle(const std::vector<OpenSimpleLockInfo>& zones);
    // Whether an angle lies in a zone (both ends included, no wrapping at 360).
    static bool IsInZone(const OpenSimpleLockInfo& zone, float angle);

    void InputReaderOnOnPointerDownEvent(engine::Vector2 position);
    void InputReaderOnOnPointerUpEvent();
    void OnReaderPointerDown(engine::Vector2 position) { InputReaderOnOnPointerDownEvent(position); }

    void OnEnable() override;
    void OnDisable() override;

    std::vector<OpenSimpleLockInfo> LockInfos;
    const std::vector<OpenSimpleLockInfo>& StartLockInfos() const { return _startLockInfos; }

    // Editor data.
    engine::Ref<engine::Transform> _pick;
    float _sensitivity = 1;
    std::vector<engine::Ref<engine::Transform>> _pins;
    float _distanceMovePin = 1;
    engine::Ref<CommonInputReader> _inputReader;

protected:
    void StopLock() override;

private:
    static const engine::TypeRegistration reflection;
    void Subscribe();
    void Unsubscribe();
    void PlacePin(int index, float factor);

    bool _isDragging = false;
    bool _isSubscribed = false;
    float _offsetRotation = 0;
    float _angleToMain = 0;
    std::vector<engine::Vector3> _startPinsPositions;
    std::shared_ptr<SoundSettings> _soundSettings;
    std::vector<OpenSimpleLockInfo> _startLockInfos;
};

} // namespace qv
