#pragma once
// One tab of a menu panel, bound to a game state through its state button; the panel keeps
// exactly one tab selected.

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class ChangeGameStateButton;
class SwitchableUiImage;

class MenuPanelButton : public engine::Behaviour, public IScreenComponent {
public:
    engine::Event<MenuPanelButton*> OnSelected;

    void Create() override {}
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override;
    void Hide() override {}

    void SwitchSelectionActivity(bool isActive);
    bool IsSelected() const { return _isSelected; }
    ChangeGameStateButton* StateButton() const { return _changeGameStateButton.Get(); }
    void Setup(SwitchableUiImage* image, ChangeGameStateButton* stateButton);

private:
    static const engine::TypeRegistration reflection;
    void Select();

    engine::Ref<SwitchableUiImage> _selectSwitchableUiImage;
    engine::Ref<ChangeGameStateButton> _changeGameStateButton;
    bool _isSelected = false;
};

} // namespace qv
