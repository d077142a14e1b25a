#pragma once
// One step of a screen's reveal sequence that fills the progress-skin bar when its show animation
// ends, and, when that fill completes the skin, holds the sequence until the progress flow (the
// popup) has finished.

#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "ui/controls/AnimatedScreenControlElement.h"

namespace qv {

class ProgressSkinUiController;

class AnimatedSkinProgressControlElement : public AnimatedScreenControlElement {
public:
    bool CanShown() const override { return AnimatedScreenControlElement::CanShown() && !_isWaitSkin; }
    void FinishShow() override;
    void Hide() override;
    void OnDestroy() override;
    bool IsWaitSkin() const { return _isWaitSkin; }

    // Content data.
    engine::Ref<ProgressSkinUiController> _skinUiController;
    float _delayToShowScreen = 0;

private:
    static const engine::TypeRegistration reflection;
    void OnCompleteFilling();
    void Unsubscribe();

    bool _isWaitSkin = false;
    engine::SubscriptionToken _fillingToken = 0;
    engine::Ref<ProgressSkinUiController> _subscribed;
    engine::RoutineHandle _delay;
};

} // namespace qv
