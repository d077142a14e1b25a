#pragma once
// What a settings button does when tapped, chosen in the editor: open a popup, or fold the
// settings elements out as an animated drop-down.

namespace qv {

class CommonSettingsUiButton;

class CommonSettingsUiButtonImplBase {
public:
    virtual ~CommonSettingsUiButtonImplBase() = default;

    virtual void Show() {}
    virtual void Hide() {}
    virtual void Create(CommonSettingsUiButton* button) { Button = button; }
    virtual void Click() = 0;

    // The owning button; it owns this object, so the pointer lives as long as it is used.
    CommonSettingsUiButton* Button = nullptr;
};

} // namespace qv
