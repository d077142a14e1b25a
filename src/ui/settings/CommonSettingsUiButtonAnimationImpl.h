#pragma once
// A settings button that folds the settings elements out as an animated drop-down. Every
// show and hide of its screen closes the drop-down without animation.

#include "platform/engine/objects/Object.h"
#include "ui/animated/DynamicShowHideUiElementsSequence.h"
#include "ui/settings/CommonSettingsUiButtonImplBase.h"

namespace qv {

class SwitchableUiElementBase;

class CommonSettingsUiButtonAnimationImpl : public CommonSettingsUiButtonImplBase {
public:
    bool IsOpen() const { return _isOpen; }
    void SetIsOpen(bool value);

    void Create(CommonSettingsUiButton* button) override;
    void Show() override { ForceClose(); }
    void Hide() override;
    void Click() override { SetIsOpen(!IsOpen()); }
    void ForceClose();

    DynamicShowHideUiElementsSequence& Animation() { return _animation; }

    // Editor data.
    engine::Ref<SwitchableUiElementBase> _openSwitchable;
    DynamicShowHideUiElementsSequence _animation;

private:
    bool _isOpen = false;
    bool _withAnimator = true;
};

} // namespace qv
