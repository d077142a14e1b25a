#pragma once
// A pressable 3-D button. Every press raises OnDownEvent, also while its press animation still
// plays; the animation itself plays once per press-release cycle and re-arms when the up
// animation sends "Game/Animations/ButtonUpEvent".

#include <string>
#include <vector>

#include "core/events/IEventHandler.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "services/haptics/ImpactFeedback.h"

namespace engine {
class Animator;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ClickableGameButton : public engine::Behaviour, public IEventHandler {
public:
    static constexpr const char* ButtonUpEventKey = "Game/Animations/ButtonUpEvent";
    static int Down();
    static int Up();

    engine::Event<ClickableGameButton*> OnDownEvent;

    void OnEvent(const std::string& eventKey, const EventParameters& pars) override;
    virtual void ButtonDown();
    virtual void ButtonUp();

    bool ShouldTrackClick = true;
    bool IsDown() const { return _isDown; }

    void OnDestroy() override;

    // Editor data.
    engine::Ref<engine::Animator> _animator;
    ImpactFeedback _tapImpact = ImpactFeedback::None;

private:
    static const engine::TypeRegistration reflection;
    bool _isDown = false;
    bool _isUp = false;
    bool _isListening = false;
};

} // namespace qv
