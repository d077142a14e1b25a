#pragma once
// The view of a fever gauge: its fill, the ready state, the running fever (with its show and
// hide animations and its timer display) and the empty state once no activation is left. The
// screen form takes its gauge from show data that gives one.

#include <memory>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Button;
class Image;
struct TypeRegistration;
} // namespace engine

namespace qv {

class DynamicUiElement;
class FeverModeActivationUiImpl;
class FeverModeInfo;
class SwitchableUiElementBase;

class FeverModeUiElement : public engine::Behaviour {
public:
    FeverModeUiElement();
    ~FeverModeUiElement() override;

    void CreateSetup();
    void Initialize(const std::shared_ptr<FeverModeInfo>& info);
    void Dispose();
    void OnDestroy() override;

    FeverModeActivationUiImpl* ActivationImpl() const { return _activationImpl.get(); }
    bool HasActivationDynamic() const { return _hasActivationDynamic; }

    // Content data.
    engine::Ref<engine::Image> _progressImage;
    engine::Ref<SwitchableUiElementBase> _activateSwitchable;
    engine::Ref<SwitchableUiElementBase> _readyActivateSwitchable;
    engine::Ref<SwitchableUiElementBase> _emptySwitchable;
    engine::Ref<DynamicUiElement> _activateDynamic;
    engine::Ref<DynamicUiElement> _activateHideDynamic;
    engine::Ref<engine::Button> _activateButton;
    std::shared_ptr<FeverModeActivationUiImpl> _activationImpl;

private:
    static const engine::TypeRegistration reflection;
    void OnProgress();
    void OnReady();
    void OnActivated();
    void OnFinished();
    void OnEmptied();
    void OnActivateClicked();
    static void Switch(const engine::Ref<SwitchableUiElementBase>& element, bool isActive);

    bool _hasActivationDynamic = false;
    std::weak_ptr<FeverModeInfo> _info;
    std::vector<engine::SubscriptionToken> _tokens;
    engine::SubscriptionToken _buttonToken = 0;
};

class IFeverModeScreenInfo {
public:
    virtual ~IFeverModeScreenInfo() = default;
    virtual std::shared_ptr<FeverModeInfo> FeverInfo() const = 0;
};

class FeverModeScreenUiElement : public FeverModeUiElement, public IScreenComponent {
public:
    void Create() override { CreateSetup(); }
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override {}
    void Hide() override { Dispose(); }

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
