#pragma once
// The views of the idle cards: IdleCardUi draws one card (header, level, price, the coin/MAX/
// locked looks, its icon) and sends a click to it; IdleUi, a screen part, binds its views to
// the controller's cards in order and redraws them on every refresh while its screen is shown.

#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/IScreenComponent.h"
#include "ui/SceneObjectsSwitcher.h"

namespace engine {
class Button;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CustomContentSizeFitter;
class EffectSpawner;
class IdleCard;
class SwitchableUiGroupElement;
class SwitchableUiImageElement;
class TextUniversal;

class IdleCardUi : public engine::Behaviour {
public:
    void InitCard(IdleCard* card);
    void UpdateCard();
    void ClickButton();
    void OnDestroy() override;

    IdleCard* CardData() const { return _card; }

    // Editor data.
    engine::Ref<engine::Button> _button;
    engine::Ref<TextUniversal> _headerText;
    engine::Ref<TextUniversal> _levelInfoText;
    std::vector<engine::Ref<TextUniversal>> _priceTexts;
    SceneObjectsSwitcher _coinPriceSwitcher;
    SceneObjectsSwitcher _maxSwitcher;
    std::vector<engine::Ref<CustomContentSizeFitter>> _contentSizeFitters;
    engine::Ref<SwitchableUiGroupElement> _lockedSwitcher;
    engine::Ref<SwitchableUiImageElement> _iconSwitcher;
    engine::Ref<EffectSpawner> _upgradeEffect;

private:
    static const engine::TypeRegistration reflection;
    void Unbind();

    // The controller owns the cards for the whole process; a view only points at one.
    IdleCard* _card = nullptr;
    bool _hasEffect = false;
    engine::Ref<engine::Button> _bound;
    engine::SubscriptionToken _clickToken = 0;
};

class IdleUi : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // The first view bound to a card of the type, or null.
    IdleCardUi* GetCardForType(const std::string& type) const;

    // Editor data.
    std::vector<engine::Ref<IdleCardUi>> idleCards;

private:
    static const engine::TypeRegistration reflection;
    void Refresh(const std::vector<IdleCard*>& cards);
    void Unsubscribe();

    bool _created = false;
    engine::SubscriptionToken _token = 0;
};

} // namespace qv
