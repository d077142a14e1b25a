/*
 * Runs one lock attempt from its settings to its single end. SetSettings fills the countdown,
 * ShowLockScreen leads through an optional tutorial to the stored callback, and PrepareLock starts
 * the timer that LockUpdate runs down. Solving, skipping and expiry all meet in EndGame, where
 * _isEnded lets only the first through.
 */
#include "gameplay/locks/BaseLockController.h"

#include "gameplay/flow/LevelsManager.h"
#include "gameplay/locks/screens/TutorialScreen.h"
#include "platform/engine/runtime/Time.h"
#include "platform/render/assets/Material.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

engine::SubscriptionToken BaseLockController::SubscribeOpenLock(engine::Action<bool, bool> handler) {
    return OpenLockEvent.Subscribe(std::move(handler));
}

void BaseLockController::UnsubscribeOpenLock(engine::SubscriptionToken token) { OpenLockEvent.Unsubscribe(token); }

void BaseLockController::SetSettings(std::shared_ptr<BaseLockSettings> settings) {
    _settings = std::move(settings);
    // Without settings the time is 0, so the first LockUpdate after PrepareLock ends the attempt
    // as lost.
    _gameTime = _settings ? _settings->GameTime : 0.0f;
}

void BaseLockController::LockUpdate() {
    if (!_isTimerActive) return;
    // Checked before subtracting, so expiry comes one update after the time runs out. With 0.01 s
    // left and a 0.02 s frame, listeners first get -0.01 and the attempt ends on the next update;
    // a display has to cope with a slightly negative value.
    if (_gameTime <= 0) {
        EndGame(false, false);
        return;
    }
    _gameTime -= engine::Time::deltaTime();
    InvokeTimeChange(_gameTime);
}

void BaseLockController::ShowLockScreen(std::function<void()> callback) {
    // Stored before either path is taken, since the screen may come up much later, after the
    // tutorial.
    _showCallback = std::move(callback);
    if (!_settings || !_settings->IsTutorial) {
        ShowLockScreen();
        return;
    }
    auto info = std::make_shared<TutorialShowInfo>();
    info->Type = TutorialType();
    engine::Ref<BaseLockController> self(this);
    // The tutorial may outlast the lock, so the callback holds a reference that it checks instead
    // of a bare pointer.
    info->Callback = [self] {
        if (self) self->ShowLockScreen();
    };
    ScreensManager::Instance()->ShowScreen<TutorialScreen>(info);
}

void BaseLockController::ShowLockScreen() {
    if (_showCallback) {
        // The call runs on a copy, so a callback that replaces _showCallback does not destroy the
        // function being executed. The stored one is kept, and another call runs it again.
        auto callback = _showCallback;
        callback();
    }
}

std::function<void()> BaseLockController::ContinueWhenScreenShown() {
    engine::Ref<BaseLockController> self(this);
    return [self] {
        // The qualified name bypasses the override. A virtual call would show the derived lock's
        // screen again instead of running the stored callback.
        if (self) self->BaseLockController::ShowLockScreen();
    };
}

void BaseLockController::PrepareLock() {
    if (_isEnded) return;
    _isTimerActive = true;
    auto* levels = CommonLevelsManager::HasInstance() ? dynamic_cast<LevelsManager*>(CommonLevelsManager::Instance()) : nullptr;
    // Ends the lock inside this call, so whoever listens to OpenLockEvent has to subscribe before
    // PrepareLock.
    if (levels && levels->IsDebug()) EndGame(true, false);
}

void BaseLockController::SetTimerActive(bool isActive) {
    if (_isEnded) return;
    _isTimerActive = isActive;
}

void BaseLockController::EndGame(bool isOpenLock, bool isSkipped) {
    if (_isEnded) return;
    // Set before StopLock and the event, so a handler that ends the lock again returns at once.
    // _isOpen is also final by the time listeners run.
    _isEnded = true;
    _isTimerActive = false;
    _isOpen = isOpenLock;
    StopLock();
    OpenLockEvent.Invoke(isOpenLock, isSkipped);
}

// No OpenLockEvent is raised from here, so listeners get no result for a lock destroyed midway.
void BaseLockController::OnDestroy() {
    // A lock destroyed before its end (the level went) still stops what it started.
    if (!_isEnded) {
        _isEnded = true;
        _isTimerActive = false;
        StopLock();
    }
}

QV_REFLECT_ENUM(TutorialType)
    .Value("None", TutorialType::None)
    .Value("OpenElectroLock", TutorialType::OpenElectroLock)
    .Value("OpenSimpleLock", TutorialType::OpenSimpleLock)
    .Value("OpenFingerprintLock", TutorialType::OpenFingerprintLock)
    .Value("Pressing", TutorialType::Pressing);

QV_REFLECT_ENUM(ConnectorType)
    .Value("None", ConnectorType::None)
    .Value("Type1", ConnectorType::Type1)
    .Value("Type2", ConnectorType::Type2)
    .Value("Type3", ConnectorType::Type3);

// The settings of the three lock kinds name this type as their base, so the shared fields are
// listed just once.
QV_REFLECT_RECORD(BaseLockSettings)
    .Field("GameTime", &BaseLockSettings::GameTime)
    .Field("IsTutorial", &BaseLockSettings::IsTutorial);
QV_REFLECT_RECORD(ElectroLockSettingsInfo)
    .Field("Type", &ElectroLockSettingsInfo::Type)
    .Field("ConnectedMaterial", &ElectroLockSettingsInfo::ConnectedMaterial)
    .Field("DisconnectedMaterial", &ElectroLockSettingsInfo::DisconnectedMaterial);
QV_REFLECT_TYPE(ElectroLockSettings, BaseLockSettings)
    .Field("Settings", &ElectroLockSettings::Settings)
    .Field("ConnectorTypes", &ElectroLockSettings::ConnectorTypes);
QV_REFLECT_RECORD(OpenSimpleLockInfo)
    .Field("OpeningAngle", &OpenSimpleLockInfo::OpeningAngle)
    .Field("RangeAngle", &OpenSimpleLockInfo::RangeAngle)
    .Field("OpenTime", &OpenSimpleLockInfo::OpenTime)
    .Field("IsOpen", &OpenSimpleLockInfo::IsOpen);
QV_REFLECT_TYPE(SimpleLockSettings, BaseLockSettings).Field("LockSetting", &SimpleLockSettings::LockSetting);
QV_REFLECT_TYPE(FingerPrintLockSettings, BaseLockSettings).Field("NumbersCount", &FingerPrintLockSettings::NumbersCount);

const engine::TypeRegistration BaseLockController::reflection = engine::TypeBuilder<BaseLockController, engine::Behaviour>();

} // namespace qv
