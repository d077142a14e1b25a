#pragma once
// The idle progression's views: IdleProgressionUiController, a screen part, makes one view
// per card (from the card's template, once) under its root and redraws them on every refresh
// of the manager its show data names; IdleProgressionUiElement draws one card and sends its
// clicks. The pack's IdleProgressionPopup is opened with show data naming the manager.

#include <memory>
#include <vector>

#include "economy/progression/IdleProgressionConfig.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/IScreenComponent.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/buttons/ShowPopupButton.h"
#include "ui/screens/PopupBase.h"

namespace engine {
class Button;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CustomContentSizeFitter;
class EffectSpawner;
class IIdleProgressionManager;
class IdleProgressionUiModel;
class SwitchableUiElementBase;
class SwitchableUiImageElement;
class TextUniversal;

class IIdleProgressionUiShowInfo {
public:
    virtual ~IIdleProgressionUiShowInfo() = default;
    virtual IIdleProgressionManager* ProgressionManager() const = 0;
};

class IdleProgressionUiElement : public engine::Behaviour {
public:
    virtual void Setup();
    virtual void Clear();
    virtual void ClickButton();
    virtual void UpdateCard();
    void OnDestroy() override;

    IdleProgressionUiModel* Model = nullptr;

    // Editor data.
    engine::Ref<engine::Button> _button;
    engine::Ref<TextUniversal> _headerText;
    engine::Ref<TextUniversal> _levelInfoText;
    std::vector<engine::Ref<TextUniversal>> _priceTexts;
    engine::Ref<TextUniversal> _valueText;
    engine::Ref<SwitchableUiElementBase> _adSwitcher;
    engine::Ref<SwitchableUiElementBase> _maxSwitcher;
    std::vector<engine::Ref<CustomContentSizeFitter>> _contentSizeFitters;
    engine::Ref<SwitchableUiElementBase> _lockedSwitcher;
    engine::Ref<SwitchableUiImageElement> _iconSwitcher;
    engine::Ref<SwitchableUiImageElement> _backgroundSwitcher;
    engine::Ref<EffectSpawner> _upgradeEffect;

private:
    static const engine::TypeRegistration reflection;
    void PlayEffect();

    bool _hasEffect = false;
    bool _hasValueText = false;
    engine::Ref<engine::Button> _bound;
    engine::SubscriptionToken _clickToken = 0;
    IdleProgressionUiModel* _subscribedModel = nullptr;
    engine::SubscriptionToken _upgradeToken = 0;
};

class IdleProgressionUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override {}
    void Hide() override;
    void OnDestroy() override;

    bool TryGetElement(IdleProgressionType type, IdleProgressionUiElement*& element) const;
    const std::vector<engine::Ref<IdleProgressionUiElement>>& Elements() const { return _elements; }

    // Editor data.
    engine::Ref<engine::Transform> _elementsSpawnRoot;
    std::vector<IdleProgressionType> _specificShowTypes;

private:
    static const engine::TypeRegistration reflection;
    void TryCreateElements(const std::vector<IdleProgressionUiModel*>& models);
    void Setup(const std::vector<IdleProgressionUiModel*>& models);
    void UpdateAll();
    void Unsubscribe();

    std::vector<engine::Ref<IdleProgressionUiElement>> _elements;
    IIdleProgressionManager* _manager = nullptr;
    engine::SubscriptionToken _token = 0;
};

class IdleProgressionScreenShowInfo : public ScreenBaseShowInfo, public IIdleProgressionUiShowInfo {
public:
    IIdleProgressionManager* ProgressionManager() const override;
};

class IdleProgressionPopup : public PopupBase {
private:
    static const engine::TypeRegistration reflection;
};

// Opens its popup with the idle progression manager as show data.
class IdleProgressionMenuButton : public ShowPopupButton {
protected:
    std::shared_ptr<ScreenBaseShowInfo> MakeShowData() override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
