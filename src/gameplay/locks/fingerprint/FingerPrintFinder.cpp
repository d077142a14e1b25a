/*
 * A probe that reschedules itself looks for a button and reports it through OnCollideButton. A
 * listener may answer with Scan, which replaces the probing with a timer until the scan completes
 * or its target is lost; then probing starts again. Independently, Update eases the finder towards
 * the pointer during a drag and towards the current rest point otherwise. StartTryRaycast checks
 * _isInitialized, so a disposed finder doesn't resume probing.
 */
#include "gameplay/locks/fingerprint/FingerPrintFinder.h"

#include "core/singletons/DelayManager.h"
#include "core/time/TimerBase.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/locks/LockCamera.h"
#include "gameplay/locks/fingerprint/FingerPrintButton.h"
#include "gameplay/locks/LockInput.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "services/haptics/TapticManager.h"
#include "core/content/ConfigLookup.h"

namespace qv {

void FingerPrintFinder::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    LockInput::Connect(_inputReader.Get(), this);
    _tapticSettings = ConfigLookup::Get<TapticSettings>();
    // The first probe runs inside this call, so OnCollideButton may be raised before Initialize
    // returns.
    StartTryRaycast();
    _currentDefaultPoint = _defaultPoint;
    SwitchScanEffectActivity(false);
}

void FingerPrintFinder::Dispose() {
    _isDragging = false;
    StopAll();
    // Set ahead of the early return, so the rest point changes even if the finder was not
    // initialized. Update then carries the finder there.
    _currentDefaultPoint = _finishPoint;
    // Input and effect are undone once per Initialize; a repeated Dispose, such as the one from
    // OnDestroy, ends here.
    if (!_isInitialized) return;
    _isInitialized = false;
    LockInput::Disconnect(_inputReader.Get(), this);
    SwitchScanEffectActivity(false);
}

void FingerPrintFinder::StopAll() {
    _delayedRaycastRoutine.Stop();
    _delayedRaycastRoutine = {};
    if (_scanTimer) {
        _scanTimer->Clear();
        // The move leaves _scanTimer null, which is what makes IsScanning false.
        _retiredTimer = std::move(_scanTimer);
    }
}

void FingerPrintFinder::StartTryRaycast() {
    if (!_isInitialized) return;
    engine::Ref<FingerPrintFinder> self(this);
    // Scheduled before the raycast so that a listener calling Scan from the event cancels this
    // pending probe through StopAll. In the opposite order, probing would go on beside the scan.
    _delayedRaycastRoutine = DelayManager::Instance()->ExecuteInTime(_delayBetweenFinds, [self] {
        if (self) self->StartTryRaycast();
    });
    if (FingerPrintButton* button = RaycastButton()) OnCollideButton.Invoke(button);
}

void FingerPrintFinder::BreakScan() {
    StopAll();
    StartTryRaycast();
}

void FingerPrintFinder::ResumeIdleRaycasting() { StartTryRaycast(); }

void FingerPrintFinder::SwitchScanEffectActivity(bool isActive) {
    if (engine::GameObject* effect = _scanEffect.Get()) effect->SetActive(isActive);
}

FingerPrintButton* FingerPrintFinder::RaycastButton() const {
    const engine::Transform* root = _raycastsForwardsRoot.Get();
    if (!root) return nullptr;
    const int mask = engine::LayerMask::GetMask({"Character"});
    // The first child whose ray hits something decides the result. If child 0 misses and child 1
    // hits a collider without a FingerPrintButton, the answer is null and child 2 is not tried.
    for (int i = 0; i < root->childCount(); ++i) {
        const engine::Transform* probe = root->GetChild(i);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(probe->position(), engine::math::SafeNormalize(probe->forward()), hit, 10.0f, mask))
            continue;
        return hit.collider ? hit.collider->GetComponent<FingerPrintButton>() : nullptr;
    }
    return nullptr;
}

void FingerPrintFinder::Scan(FingerPrintButton* scanButton, std::function<void()> success) {
    // Comes before the null check, so a null button cancels the pending probe and a running scan
    // without starting a new one.
    StopAll();
    if (!scanButton) return;
    _scanTimer = CustomUpdate::Timer::Create(_scanTime);
    engine::Ref<FingerPrintFinder> self(this);
    engine::Ref<FingerPrintButton> target(scanButton);
    _scanTimer->OnTick.Subscribe([self, target](float) {
        if (!self) return;
        if (self->_tapticSettings) TapticManager::Instance()->Impact(self->_tapticSettings->FingerprintLockScan());
        // A scan lasts while the probes keep returning its target; the first tick that finds
        // another button, or none, abandons it.
        if (self->RaycastButton() != target.Get()) self->BreakScan();
    });
    _scanTimer->OnComplete.Subscribe([self, success] {
        if (!self) return;
        if (success) success();
        // The success callback may destroy this finder, so the reference is tested again before it
        // is used.
        if (!self) return;
        self->StopAll();
        // A scanner put away by the success probes no more.
        self->StartTryRaycast();
    });
    _scanTimer->Start();
}

void FingerPrintFinder::Update() {
    engine::Camera* camera = LockCamera::Level();
    if (!camera) return;
    engine::Transform* self = transform();
    engine::Vector3 target;
    if (_isDragging) {
        const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
        target = ray.GetPoint(_finderDistanceFromCamera) + _finderOffset;
    } else {
        const engine::Transform* rest = _currentDefaultPoint.Get();
        if (!rest) return;
        target = rest->position();
        // Only x and y come from the rest point. The depth is taken from a camera ray at the same
        // distance that dragging uses.
        target.z = camera->ScreenPointToRay(engine::Vector3(0)).GetPoint(_finderDistanceFromCamera).z;
    }
    targetMovingPosition = target;
    // Each frame closes a share of the remaining gap. With _moveAcceleration 10 and a frame of
    // 0.02 seconds the share is 0.2, so a gap of 1 shrinks to 0.8, then 0.64.
    self->SetPosition(self->position() + (target - self->position()) * _moveAcceleration * engine::Time::deltaTime());
}

void FingerPrintFinder::InputReaderOnOnPointerDownEvent(engine::Vector2) {
    SwitchScanEffectActivity(true);
    _isDragging = true;
}

void FingerPrintFinder::InputReaderOnOnPointerUpEvent() {
    _isDragging = false;
    SwitchScanEffectActivity(false);
}

void FingerPrintFinder::OnDestroy() { Dispose(); }

const engine::TypeRegistration FingerPrintFinder::reflection =
    engine::TypeBuilder<FingerPrintFinder, engine::Behaviour>()
        .Field("_finderDistanceFromCamera", &FingerPrintFinder::_finderDistanceFromCamera)
        .Field("_moveAcceleration", &FingerPrintFinder::_moveAcceleration)
        .Field("_delayBetweenFinds", &FingerPrintFinder::_delayBetweenFinds)
        .Field("_finderOffset", &FingerPrintFinder::_finderOffset)
        .Field("_defaultPoint", &FingerPrintFinder::_defaultPoint)
        .Field("_finishPoint", &FingerPrintFinder::_finishPoint)
        .Field("_scanEffect", &FingerPrintFinder::_scanEffect)
        .Field("_scanTime", &FingerPrintFinder::_scanTime)
        .Field("_raycastsForwardsRoot", &FingerPrintFinder::_raycastsForwardsRoot)
        .Field("_inputReader", &FingerPrintFinder::_inputReader);

} // namespace qv
