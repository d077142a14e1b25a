#pragma once
// A popup that covers the screen while the game swaps what lies beneath: it blocks UI input
// with the Transition flag while shown, runs the show data's ShowCallback once the screen is
// covered and the FullCallback once it has gone. The transition animation joins it with the
// transition popups; until then the screen counts as covered on the frame after the show.

#include "platform/tasks/Routine.h"
#include "ui/screens/PopupBase.h"

namespace qv {

class AnimationTransitionPopup : public PopupBase {
public:
    void Show() override;
    void InvokeHideCallback() override;

    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void InvokeShow();

    engine::RoutineHandle _coverRoutine;
    bool _isBlocking = false;
};

} // namespace qv
