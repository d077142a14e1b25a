#pragma once
// One fever gauge: it fills by the values its owner adds, drains by the time its owner
// passes to Update, and once full can be activated for a fixed time, a limited number of
// times. The owner makes it with its settings, calls Initialize, and disposes it (Disable)
// when it goes away.

#include <memory>

#include "core/time/TimerBase.h"
#include "economy/fever/FeverModeSettings.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class FeverModeInfo {
public:
    explicit FeverModeInfo(std::shared_ptr<FeverModeSettings> settings);
    ~FeverModeInfo();
    FeverModeInfo(const FeverModeInfo&) = delete;
    FeverModeInfo& operator=(const FeverModeInfo&) = delete;

    engine::Event<> OnProgressUpdated;
    engine::Event<> OnReadyToActivate;
    engine::Event<> OnActivated;
    engine::Event<> OnFinished;
    engine::Event<> OnActivationCountEmptied;

    // The activations from the settings (saved or the maximum), or the given count; empty gauge.
    void Initialize();
    void Initialize(int activationCount);

    void Update(float deltaTime);
    void AddValue(float value);
    void AddDefaultValue();
    void Clear();

    // Starts a fever when the gauge is full, an activation is left and none runs; false otherwise.
    bool Activate();
    // Ends a running fever without its finish (no feedback, no events); the gauge is left as it stands.
    void Disable();

    float CurrentValue() const { return _currentValue; }
    void SetCurrentValue(float value);
    float RelativeValue() const;
    bool IsActive() const { return _isActive; }
    bool AllowActivation() const { return _allowActivation; }
    int ActivationCountLeft() const { return _activationCountLeft; }
    bool CanActivate() const { return _activationCountLeft > 0; }
    bool CanUpdate() const;
    const std::shared_ptr<CustomUpdate::TimerBase>& ActivationTimer() const { return _activationTimer; }
    const std::shared_ptr<FeverModeSettings>& Settings() const { return _feverModeSettings; }

private:
    void FinishFever();
    void DropTimer();

    std::shared_ptr<FeverModeSettings> _feverModeSettings;
    std::shared_ptr<CustomUpdate::TimerBase> _activationTimer;
    // Reaches this gauge from the timer's completion; emptied when the gauge goes away.
    std::shared_ptr<FeverModeInfo*> _self;
    float _currentValue = 0;
    bool _isActive = false;
    bool _allowActivation = false;
    int _activationCountLeft = 0;
};

} // namespace qv
