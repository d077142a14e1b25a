/*
 * Draws the pins of the current lock as zones on a flat bar and runs their fill timers. Show
 * builds the zones from the lock's pin list and follows its angle event to move the arrow. Update
 * then compares arrow and zones each frame and writes the remaining time straight into the lock's
 * LockInfos, which the lock reads to lift its pins and decide when it is open. The filling flag
 * holds last frame's state, so that sound and haptics start and stop on changes. Hide undoes what
 * Show set up and must come before another Show.
 */
#include "gameplay/locks/pins/ProgressBarUiController.h"

#include <cmath>

#include "audio/SfxAudioSystem.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/locks/LockController.h"
#include "gameplay/locks/pins/SimpleLockController.h"
#include "levels/CommonLevelsManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/haptics/TapticManager.h"
#include "core/content/ConfigLookup.h"

namespace qv {

namespace {

// Switches the copy on explicitly, so a template may be kept inactive in the scene. A missing
// template or parent gives null, which callers have to accept.
template <typename T> T* MakeUnder(const std::shared_ptr<T>& original, engine::RectTransform* parent) {
    if (!original || !parent) return nullptr;
    T* copy = engine::Instantiate(original.get(), engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), parent);
    if (copy) copy->gameObject()->SetActive(true);
    return copy;
}

void SetLocalXY(engine::Transform* target, float x, float y) {
    if (!target) return;
    engine::Vector3 position = target->localPosition();
    position.x = x;
    position.y = y;
    target->SetLocalPosition(position);
}

void SetActive(engine::Component* component, bool isActive) {
    if (component) component->gameObject()->SetActive(isActive);
}

} // namespace

void ProgressBarUiController::Create() {
    _tapticSettings = ConfigLookup::Get<TapticSettings>();
    _soundSettings = ConfigLookup::Get<SoundSettings>();
    _zoneInfos.clear();
}

// Start and stop of the haptic loop are both given this same struct. Without haptic settings the
// loop carries ImpactFeedback::None.
void ProgressBarUiController::SetLoopImactInfo() {
    _loopImpactInfo.ImpactFeedback = _tapticSettings ? _tapticSettings->SimpleLockProgress() : ImpactFeedback::None;
    _loopImpactInfo.Delay = 0.065f;
}

void ProgressBarUiController::Show() {
    LockController* controller = LockController::OfCurrentLevel();
    _lockController = controller ? dynamic_cast<SimpleLockController*>(controller->CurrentLockController()) : nullptr;
    SimpleLockController* lock = _lockController.Get();
    if (!lock) return;
    Setup();
    // Subscribed after Setup, when _step is known; an angle event handled before that would place
    // the arrow with a step of 0.
    _angleToken = lock->ChangeAngleEvent.Subscribe(engine::Action<float>(this, &ProgressBarUiController::ChangeArrowPosition));
    _isActive = true;
}

void ProgressBarUiController::Setup() {
    SetLoopImactInfo();
    engine::RectTransform* root = arrowRootRect.Get();
    SimpleLockController* lock = _lockController.Get();
    if (!root || !lock) return;
    const float width = root->rect().width;
    const float height = root->rect().height;
    // Bar units per degree. It has to be set before the first ProgressBarRatio call below, which
    // multiplies by it.
    _step = width / 360.0f;
    for (const OpenSimpleLockInfo& info : lock->LockInfos) {
        ProgressBarZoneInfo zone;
        const float x = ProgressBarRatio(info.OpeningAngle);
        zone.Zone = MakeUnder(_openingZoneTemplate, root);
        zone.ZoneCompleted = MakeUnder(_openingZoneCompletedTemplate, root);
        for (engine::RectTransform* rect : {zone.Zone.Get(), zone.ZoneCompleted.Get()}) {
            if (!rect) continue;
            // The range reaches to both sides of the opening angle, hence the factor 2: on a bar
            // 720 wide the step is 2, and a range of 10 degrees gives a zone 40 wide.
            rect->SetSizeDelta(engine::Vector2(2.0f * info.RangeAngle * _step, rect->sizeDelta().y));
            rect->SetLocalPosition(engine::Vector3(x, 0, 0));
            rect->SetSiblingIndex(1);
        }
        SetActive(zone.ZoneCompleted.Get(), false);
        zone.BackgroundImage = MakeUnder(_backgroundProgressOpenTemplate, root);
        zone.ProgressImage = MakeUnder(_progressOpenTemplate, root);
        zone.CompleteImage = MakeUnder(_completeOpenTemplate, root);
        for (engine::Image* image : {zone.BackgroundImage.Get(), zone.ProgressImage.Get(), zone.CompleteImage.Get()})
            if (image) SetLocalXY(image->transform(), x, height);
        SetActive(zone.CompleteImage.Get(), false);
        // The zones are sized and placed under the root first, because x is computed from the
        // root's width, and move under the bar afterwards. CheckZones later compares the local x
        // of zone and arrow, so their parents need the same horizontal origin and scale.
        if (engine::RectTransform* bar = _backgroundBar.Get()) {
            if (zone.ZoneCompleted) zone.ZoneCompleted->SetParent(bar, true);
            if (zone.Zone) zone.Zone->SetParent(bar, true);
        }
        // Added even when some visuals are missing, since index i here must stay the same pin as
        // index i in LockInfos.
        _zoneInfos.push_back(zone);
    }
    // The pick may have been turned before this screen subscribed, so the arrow takes the present
    // angle now instead of waiting for the next event.
    ChangeArrowPosition(lock->CurrentAngle());
}

// Maps an angle to a local x measured from the bar's centre. With a width of 720, 0 degrees gives
// -360, 90 gives -180, 180 gives 0 and 360 gives 360.
float ProgressBarUiController::ProgressBarRatio(float angle) const {
    const engine::RectTransform* root = arrowRootRect.Get();
    return _step * angle - (root ? root->rect().width : 0.0f) * 0.5f;
}

void ProgressBarUiController::ChangeArrowPosition(float angle) {
    engine::RectTransform* arrow = _arrowTransform.Get();
    if (!arrow) return;
    engine::Vector3 position = arrow->localPosition();
    position.x = ProgressBarRatio(angle);
    arrow->SetLocalPosition(position);
}

// Acts on the sound just when the value changes, so calling it each frame does not restart the
// filling sound. The flag is updated even when there is no sound to play.
void ProgressBarUiController::SetIsFillingState(bool value) {
    if (value != _isFillingState && _soundSettings && _soundSettings->FillingSound()) {
        // Stopping can happen during teardown, when the audio system may already be gone; starting
        // has no such check.
        if (value) SfxAudioSystem::Instance()->Play(_soundSettings->FillingSound());
        else if (auto* service = SfxAudioSystem::HasInstance() ? SfxAudioSystem::Instance() : nullptr) service->Stop(_soundSettings->FillingSound());
    }
    _isFillingState = value;
}

void ProgressBarUiController::Update() {
    if (!_isActive) return;
    SimpleLockController* lock = _lockController.Get();
    // Once the attempt has ended nothing fills any more.
    if (!lock || lock->IsEnded()) {
        // Repeating this each frame is harmless: once the flag is false, neither the loop nor the
        // sound is touched again.
        StopFeedback();
        return;
    }
    CheckZones();
}

// Advances each closed pin by one frame. OpenTime counts down from the configured time while the
// arrow is inside the zone and climbs back at the same rate outside it.
void ProgressBarUiController::CheckZones() {
    SimpleLockController* lock = _lockController.Get();
    engine::RectTransform* arrow = _arrowTransform.Get();
    // The configured times stay unchanged in this list and serve as the full amount; LockInfos
    // holds what is left.
    const auto& start = lock->StartLockInfos();
    const float dt = engine::Time::deltaTime();
    bool filling = false;
    for (size_t i = 0; i < _zoneInfos.size() && i < lock->LockInfos.size() && i < start.size(); ++i) {
        OpenSimpleLockInfo& live = lock->LockInfos[i];
        if (live.IsOpen) continue;
        ProgressBarZoneInfo& zone = _zoneInfos[i];
        engine::RectTransform* zoneRect = zone.Zone.Get();
        const float total = start[i].OpenTime;
        float left = live.OpenTime;
        // Strictly inside half the zone's width. The bar is flat, so a zone near 0 degrees does
        // not continue at the 360 end. A missing zone or arrow counts as outside, and the pin
        // drains.
        const bool inside = zoneRect && arrow &&
                            std::fabs(zoneRect->localPosition().x - arrow->localPosition().x) <
                                zoneRect->sizeDelta().x * 0.5f;
        if (inside) {
            // Tests the time after this frame: with 0.01 s left and a frame of 0.016 s the pin
            // opens now, and no negative time is stored.
            if (left - dt <= 0) {
                if (_tapticSettings) TapticManager::Instance()->Impact(_tapticSettings->SimpleLockProgressComplete());
                SetActive(zone.CompleteImage.Get(), true);
                SetActive(zone.ProgressImage.Get(), false);
                SetActive(zone.ZoneCompleted.Get(), true);
                SetActive(zoneRect, false);
                // OpenPin reads the live OpenTime, so it sees the value from before this frame;
                // the zero is written further down. IsOpen then keeps the pin out of later passes.
                lock->OpenPin(static_cast<int>(i));
                left = 0;
                live.IsOpen = true;
            } else {
                left -= dt;
                // _isFillingState still tells about the previous frame here, so the haptic loop
                // starts on the first filling frame and is not started again while filling goes
                // on.
                if (!_isFillingState) TapticManager::Instance()->StartImpactLoop(_loopImpactInfo);
                filling = true;
            }
        } else {
            // Capped at the full time, so staying outside cannot make a pin slower to open than it
            // was at the start.
            left = std::min(left + dt, total);
        }
        live.OpenTime = left;
        // Shows the part already done: 0.5 s left of 2 s fills 0.75 of the image. A total of 0
        // shows it full and avoids the division.
        if (engine::Image* progress = zone.ProgressImage.Get()) progress->SetFillAmount(total > 0 ? 1.0f - left / total : 1.0f);
    }
    // Also reached on the frame a pin opens, unless another zone is still filling. It must precede
    // SetIsFillingState, which overwrites the flag tested here.
    if (_isFillingState && !filling) TapticManager::Instance()->StopImpactLoop(_loopImpactInfo);
    SetIsFillingState(filling);
}

void ProgressBarUiController::StopFeedback() {
    // The loop is stopped before the flag is cleared, since the flag is the record that a loop is
    // running.
    if (_isFillingState && TapticManager::HasInstance()) TapticManager::Instance()->StopImpactLoop(_loopImpactInfo);
    SetIsFillingState(false);
}

void ProgressBarUiController::DestroyZones() {
    // Each piece is destroyed on its own because Setup may have spread them over two parents. A
    // piece that was not created or is already gone is skipped.
    for (const ProgressBarZoneInfo& zone : _zoneInfos) {
        if (zone.Zone) engine::Destroy(zone.Zone->gameObject());
        if (zone.ZoneCompleted) engine::Destroy(zone.ZoneCompleted->gameObject());
        if (zone.ProgressImage) engine::Destroy(zone.ProgressImage->gameObject());
        if (zone.CompleteImage) engine::Destroy(zone.CompleteImage->gameObject());
        if (zone.BackgroundImage) engine::Destroy(zone.BackgroundImage->gameObject());
    }
    _zoneInfos.clear();
}

void ProgressBarUiController::Hide() {
    _isActive = false;
    // The loop and the filling sound must not outlive the bar.
    StopFeedback();
    DestroyZones();
    if (_angleToken)
        if (SimpleLockController* lock = _lockController.Get()) lock->ChangeAngleEvent.Unsubscribe(_angleToken);
    _angleToken = 0;
}

void ProgressBarUiController::OnDestroy() {
    StopFeedback();
    if (_angleToken)
        if (SimpleLockController* lock = _lockController.Get()) lock->ChangeAngleEvent.Unsubscribe(_angleToken);
    _angleToken = 0;
}

QV_REFLECT_RECORD(ProgressBarZoneInfo)
    .Field("Zone", &ProgressBarZoneInfo::Zone)
    .Field("ZoneCompleted", &ProgressBarZoneInfo::ZoneCompleted)
    .Field("ProgressImage", &ProgressBarZoneInfo::ProgressImage)
    .Field("CompleteImage", &ProgressBarZoneInfo::CompleteImage)
    .Field("BackgroundImage", &ProgressBarZoneInfo::BackgroundImage);

// Covers the references set in the editor. Running state such as the step and the zones stays out,
// as Setup computes it anew on Show.
const engine::TypeRegistration ProgressBarUiController::reflection =
    engine::TypeBuilder<ProgressBarUiController, engine::Behaviour>()
        .Field("arrowRootRect", &ProgressBarUiController::arrowRootRect)
        .Field("_arrowTransform", &ProgressBarUiController::_arrowTransform)
        .Field("_openingZoneTemplate", &ProgressBarUiController::_openingZoneTemplate)
        .Field("_openingZoneCompletedTemplate", &ProgressBarUiController::_openingZoneCompletedTemplate)
        .Field("_progressOpenTemplate", &ProgressBarUiController::_progressOpenTemplate)
        .Field("_completeOpenTemplate", &ProgressBarUiController::_completeOpenTemplate)
        .Field("_backgroundProgressOpenTemplate", &ProgressBarUiController::_backgroundProgressOpenTemplate)
        .Field("_backgroundBar", &ProgressBarUiController::_backgroundBar);

} // namespace qv
