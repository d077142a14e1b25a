/*
 * Holds the state of a fever gauge: filling, full and ready, or active. Changes of the value end
 * in SetCurrentValue, which limits it, decides whether the gauge is ready and raises the events.
 * Activate spends one activation and starts a timer, whose completion leads to FinishFever and an
 * empty gauge. While a fever runs, CanUpdate keeps Update and AddValue from moving the value.
 */
#include "economy/fever/FeverModeInfo.h"

#include "platform/engine/basics/Log.h"

namespace qv {

FeverModeInfo::FeverModeInfo(std::shared_ptr<FeverModeSettings> settings)
    : _feverModeSettings(std::move(settings)), _self(std::make_shared<FeverModeInfo*>(this)) {
    if (!_feverModeSettings) engine::Log::Error("FeverModeInfo: made without settings; the gauge never moves");
}

// A completion handler that still runs later finds a null pointer here, not a destroyed gauge.
FeverModeInfo::~FeverModeInfo() {
    *_self = nullptr;
    DropTimer();
}

void FeverModeInfo::Initialize() { Initialize(_feverModeSettings ? _feverModeSettings->InitializeActivationCount() : 0); }

void FeverModeInfo::Initialize(int activationCount) {
    _activationCountLeft = activationCount;
    SetCurrentValue(0);
}

bool FeverModeInfo::CanUpdate() const {
    if (!_feverModeSettings) return false;
    // With CanDecreaseOnMax off, a full gauge is locked: it neither drains nor takes more until it
    // is activated.
    return !_isActive && _activationCountLeft >= 1 && (_feverModeSettings->CanDecreaseOnMax || !_allowActivation);
}

float FeverModeInfo::RelativeValue() const {
    const float max = _feverModeSettings ? _feverModeSettings->MaxValue : 0.f;
    return max > 0 ? _currentValue / max : 0.f;
}

void FeverModeInfo::Update(float deltaTime) {
    if (CanUpdate()) SetCurrentValue(_currentValue - _feverModeSettings->ValueDecreasePerSecond * deltaTime);
}

void FeverModeInfo::AddValue(float value) {
    if (CanUpdate()) SetCurrentValue(_currentValue + value);
}

void FeverModeInfo::AddDefaultValue() {
    if (_feverModeSettings) AddValue(_feverModeSettings->DefaultAddValue);
}

// Going through AddValue means that a running fever or a locked full gauge is not cleared.
void FeverModeInfo::Clear() { AddValue(-_currentValue); }

void FeverModeInfo::SetCurrentValue(float value) {
    _currentValue = value;
    const float max = _feverModeSettings ? _feverModeSettings->MaxValue : 0.f;
    if (value < 0) {
        // Drained past empty: no longer full either.
        _currentValue = 0;
        _allowActivation = false;
    } else if (max > 0 && value >= max) {
        // (A maximum of 0 is a broken asset: such a gauge is never full.)
        _allowActivation = true;
        // With a maximum of 100, adding 5 to 97 stores 100, not 102.
        _currentValue = max;
        _feverModeSettings->ReadyActivateImpact.Impact();
        OnReadyToActivate.Invoke();
        // The ready event comes before the automatic start, so listeners get ready, then
        // activated, then the progress update below, with the gauge still full.
        if (_feverModeSettings->IsAutoActive) Activate();
    } else {
        _allowActivation = false;
    }
    OnProgressUpdated.Invoke();
}

bool FeverModeInfo::Activate() {
    if (!_feverModeSettings || _isActive || !_allowActivation || !CanActivate()) return false;
    _isActive = true;
    _allowActivation = false;
    _feverModeSettings->ActivateImpact.Impact();
    --_activationCountLeft;
    _feverModeSettings->TrySaveActivationCount(_activationCountLeft);
    const float duration = _feverModeSettings->FeverDuration;
    if (_feverModeSettings->DurationUpdateType == TimeUpdateType::Unscaled)
        _activationTimer = CustomUpdate::UnscaledTimer::Create(duration);
    else
        _activationTimer = CustomUpdate::Timer::Create(duration);
    // The handler holds a weak pointer and not this, since the timer may be shared and outlive the
    // gauge.
    std::weak_ptr<FeverModeInfo*> self = _self;
    _activationTimer->OnComplete.Subscribe([self] {
        if (auto alive = self.lock(); alive && *alive) (*alive)->FinishFever();
    });
    _activationTimer->Start();
    OnActivated.Invoke();
    return true;
}

void FeverModeInfo::FinishFever() {
    // After Disable a late completion stops here and raises no events.
    if (!_isActive) return;
    _activationTimer.reset();
    _isActive = false;
    SetCurrentValue(0);
    if (_feverModeSettings) _feverModeSettings->FinishImpact.Impact();
    OnFinished.Invoke();
    // The last activation is spent at the start of its fever, but the empty state is announced
    // only when that fever has finished.
    if (_activationCountLeft <= 0) OnActivationCountEmptied.Invoke();
}

void FeverModeInfo::DropTimer() {
    if (_activationTimer) _activationTimer->Clear();
    _activationTimer.reset();
}

void FeverModeInfo::Disable() {
    DropTimer();
    _isActive = false;
}

} // namespace qv
