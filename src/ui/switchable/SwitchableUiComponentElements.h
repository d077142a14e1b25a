#pragma once
// Switchable members that switch components: a button's enabled, interactable or active
// state, a two-set object switcher, a group of switchables, plain behaviours, press scaling,
// an animator, and the feedback a button gives.

#include <memory>
#include <vector>

#include "core/content/GameImpactInfo.h"
#include "platform/engine/objects/Object.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/SwitchableUiElementBase.h"

namespace engine {
class Animator;
class Behaviour;
class Button;
struct TypeRegistration;
} // namespace engine

namespace qv {

class DynamicScaleComponent;
class ImpactButton;
class ImpactScriptableButton;
class ScriptableImpactInfo;

class SwitchableUiButtonElement : public SwitchableUiElementBase {
public:
    // One property, not flags.
    enum class SwitchType : int { None = 0, Enabling = 1, Interactable = 2, Activity = 3 };

    void SetActivity(bool isActive) override;
    void OnValidate() override;

    // Authored data.
    engine::Ref<engine::Button> _button;
    SwitchType _switchType = SwitchType::None;

private:
    static const engine::TypeRegistration reflection;
};

class SwitchableUiGoElement : public SwitchableUiElementBase {
public:
    void SetActivity(bool isActive) override { _sceneObjectsSwitcher.SwitchActivity(isActive, false); }

    SceneObjectsSwitcher& GetSceneObjectsSwitcher() { return _sceneObjectsSwitcher; }
    void SetSceneObjectsSwitcher(const SceneObjectsSwitcher& switcher) { _sceneObjectsSwitcher = switcher; }

    // Authored data.
    SceneObjectsSwitcher _sceneObjectsSwitcher;

private:
    static const engine::TypeRegistration reflection;
};

// Switches each entry through its own inversion, in list order.
class SwitchableUiGroupElement : public SwitchableUiElementBase {
public:
    void SetActivity(bool isActive) override;

    const std::vector<engine::Ref<SwitchableUiElementBase>>& SwitchableUiElements() const { return _switchableUiElements; }
    void SetSwitchableUiElements(std::vector<engine::Ref<SwitchableUiElementBase>> elements) {
        _switchableUiElements = std::move(elements);
    }

    // Authored data.
    std::vector<engine::Ref<SwitchableUiElementBase>> _switchableUiElements;

private:
    static const engine::TypeRegistration reflection;
};

class SwitchableUiBehaviourElement : public SwitchableUiElementBase {
public:
    void SetActivity(bool isActive) override;

    // Authored data.
    std::vector<engine::Ref<engine::Behaviour>> _behaviours;

private:
    static const engine::TypeRegistration reflection;
};

// Press scaling on or off.
class SwitchableUiDynamicScaleButtonElement : public SwitchableUiElementBase {
public:
    void SetActivity(bool isActive) override;

    // Authored data.
    std::vector<engine::Ref<DynamicScaleComponent>> _dynamicScaleComponents;

private:
    static const engine::TypeRegistration reflection;
};

// On restarts the animator from its default state, evaluated at once.
class SwitchableUiAnimator : public SwitchableUiElementBase {
public:
    void SetActivity(bool isActive) override;
    void OnValidate() override;

    // Authored data.
    engine::Ref<engine::Animator> _animator;

private:
    static const engine::TypeRegistration reflection;
};

class SwitchableUiImpactButtonElement : public SwitchableUiElementBase {
public:
    void SetActivity(bool isActive) override;
    void OnValidate() override;

    // Authored data.
    engine::Ref<ImpactButton> _impactButton;
    GameImpactInfo _enableImpact;
    GameImpactInfo _disableImpact;

private:
    static const engine::TypeRegistration reflection;
};

class SwitchableUiImpactScriptableButtonElement : public SwitchableUiElementBase {
public:
    void SetActivity(bool isActive) override;
    void OnValidate() override;

    // Authored data.
    engine::Ref<ImpactScriptableButton> _impactButton;
    std::shared_ptr<ScriptableImpactInfo> _enableImpact;
    std::shared_ptr<ScriptableImpactInfo> _disableImpact;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
