#pragma once
// The tab button of a shop section: a click asks for its section; it shows while its section is
// the current one (drawn over its siblings) and carries the section's attention marker.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/IScreenComponent.h"
#include "ui/animated/DynamicShowHideUiElementsSequence.h"

namespace engine {
class Button;
struct TypeRegistration;
} // namespace engine

namespace qv {

class SwitchableUiElementBase;

class SelectionButtonBase : public engine::Behaviour {
public:
    engine::Event<> OnSectionButtonClicked;

    virtual void Setup();
    virtual void Init();
    virtual void Dispose();
    void SwitchActivity(bool isActive, bool isForce);
    void SwitchAttentionMarkerActivity(bool isActive);
    engine::Button* Button() const { return _selectSectionButton.Get(); }

    void OnDestroy() override { Dispose(); }

    // Authored data.
    engine::Ref<engine::Button> _selectSectionButton;
    engine::Ref<SwitchableUiElementBase> _switchable;
    engine::Ref<SwitchableUiElementBase> _switchableAttentionMarker;
    DynamicShowHideUiElementsSequence _dynamic;
    bool _shouldChangeSibling = true;

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<engine::Button> _listened;
    engine::SubscriptionToken _clickToken = 0;
};

class SelectShopSectionButton : public SelectionButtonBase, public IScreenComponent {
public:
    void Create() override { Setup(); }
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override { Init(); }
    void Hide() override { Dispose(); }

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
