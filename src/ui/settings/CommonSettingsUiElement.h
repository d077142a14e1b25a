#pragma once
// The on-screen element of one settings entry: shows whether the entry is on, runs the
// entry's action when tapped and animates the change of state; its appearance in a drop-down
// has its own show/hide animation.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/ScreenComponentCaller.h"
#include "ui/animated/DynamicShowHideUiElementsSequence.h"

namespace engine {
class Button;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonSettingsElementConfig;
class CommonSettingsExtBase;
class SwitchableUiElementBase;

class CommonSettingsUiElement : public engine::Behaviour {
public:
    void Initialize(std::shared_ptr<CommonSettingsElementConfig> config);
    void Show();
    void Hide();
    void AnimateShow();
    void AnimateHide();
    void RefreshState();
    void OnDestroy() override;

    DynamicShowHideUiElementsSequence& ShowHideSequence() { return _showHideSequence; }
    DynamicShowHideUiElementsSequence& ChangeStateSequence() { return _changeStateSequence; }
    CommonSettingsElementConfig* Config() const { return _config.get(); }

    void Setup(engine::Button* button, SwitchableUiElementBase* switchable);

private:
    static const engine::TypeRegistration reflection;
    CommonSettingsExtBase* Ext() const;
    void OnButtonClicked();
    void ExtOnOnStateChanged(bool isActive);
    void StopListening();

    engine::Ref<engine::Button> _button;
    engine::Ref<SwitchableUiElementBase> _switchable;
    DynamicShowHideUiElementsSequence _showHideSequence;
    DynamicShowHideUiElementsSequence _changeStateSequence;
    ScreenComponentCaller _componentCaller;
    std::shared_ptr<CommonSettingsElementConfig> _config;

    engine::Ref<engine::Button> _listenedButton;
    // The behaviour listened to; the configuration holding it is kept alive by _config.
    CommonSettingsExtBase* _listenedExt = nullptr;
};

} // namespace qv
