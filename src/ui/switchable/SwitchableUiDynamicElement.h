#pragma once
// The animated switchable: on plays its show sequence, off its hide. While the shared force
// flag reads true every switch snaps to its end look instead of animating, and setting the
// flag snaps every element to its stored state at once (used when a screen must look settled
// in a single frame).

#include "core/math/ChangeableValue.h"
#include "platform/engine/runtime/Event.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/animated/DynamicShowHideUiElementsSequence.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class SwitchableUiDynamicElement : public SwitchableUiElementBase {
public:
    // Created on first use with nothing stored (reads false).
    static ChangeableValue<bool>& IsChangeForce();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetActivity(bool isActive) override;

    DynamicShowHideUiElementsSequence& Sequence() { return _sequence; }
    bool IsActive() const { return _isActive.Value(); }

    // Authored data.
    DynamicShowHideUiElementsSequence _sequence;
    bool _defaultValue = true;
    bool _shouldUseOnlyChange = true;

private:
    static const engine::TypeRegistration reflection;

    void Play(bool isActive, bool isForce);
    void OnActiveChanged(bool isActive);
    void OnForceChanged(bool isForce);

    ChangeableValue<bool> _isActive;
    // The state last played: what a forced snap restores when only-change is off and
    // _isActive is never written.
    bool _playedState = false;
    engine::SubscriptionToken _forceSubscription = 0;
    bool _isSubscribedToForce = false;
};

} // namespace qv
