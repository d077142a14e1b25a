#pragma once
// The haptics demo screen of development builds: buttons that play each impact, toggle impact
// loops and play a custom vibration, beside the pattern editor. It is its own overlay; the
// debug panel opens it, its close button hides it.

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include "platform/engine/objects/Component.h"
#include "services/haptics/LoopImpactInfo.h"
#include "ui/ScreenComponentCaller.h"
#include "ui/buttons/FeedbackButtons.h"

namespace engine {
class Button;
class InputField;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class DemoTapticScreen : public engine::Behaviour {
public:
    static constexpr const char* TemplatePath = "Prefabs/Marketing/HapticsDemo";

    // The demo over everything, made on first use.
    static DemoTapticScreen* Open();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Close();

    engine::Ref<engine::Button> _closeButton;

private:
    static const engine::TypeRegistration reflection;
    ScreenComponentCaller _components;
    engine::SubscriptionToken _closeToken = 0;
};

// A haptic button that shows its impact's name.
class DemoTapticCallButton : public TapticButton {
public:
    void Create() override;

    engine::Ref<engine::Text> _name;

private:
    static const engine::TypeRegistration reflection;
};

// Starts its impact loop, and stops it on the next click.
class DemoTapticLoopButton : public ButtonBase {
public:
    void Click() override;
    void Hide() override;
    bool IsRunning() const { return _isRunning; }

    LoopImpactInfo _loopImpactInfo;
    engine::Ref<engine::Text> _name;

private:
    static const engine::TypeRegistration reflection;
    bool _isRunning = false;
};

// Plays a one-shot of the amplitude and duration typed into its two fields.
class DemoTapticCustomVibration : public ButtonBase {
public:
    void Click() override;

    engine::Ref<engine::InputField> _amplitude;
    engine::Ref<engine::InputField> _frequency;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv

#endif
