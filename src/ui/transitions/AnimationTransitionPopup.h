#pragma once
// A transition popup driven by its animators: the animation sends "CommonTransitionAnimationShowed"
// on the event bus at the moment the screen is covered. Without an active animator, or shown
// without animation, it counts as covered at once.

#include <string>

#include "core/events/IEventHandler.h"
#include "ui/transitions/CommonTransitionPopupBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AnimationTransitionPopup : public CommonTransitionPopupBase, public IEventHandler {
public:
    void Show() override;
    void Hide() override;
    void OnDestroy() override;
    void OnEvent(const std::string& eventKey, const EventParameters& pars) override;

protected:
    bool ShowIsAnimated() const override;

private:
    static const engine::TypeRegistration reflection;
    void Unsubscribe();
    bool _isSubscribed = false;
};

} // namespace qv
