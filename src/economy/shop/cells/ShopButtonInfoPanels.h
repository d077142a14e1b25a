#pragma once
// The price or info panel of a shop cell, and the cell's per-state switcher. The cell tells the
// panel what to show (a TextPanelTypes and a text with its format values); the legacy panel
// shows an info text or a price with its icon, the switchable panel turns on the one element
// authored for that type.

#include <memory>
#include <string>
#include <vector>

#include "economy/skins/ISkinReward.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/TextFormatValue.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
struct TypeRegistration;
} // namespace engine

namespace qv {

class SwitchableUiElementBase;
class TextUniversal;

enum class TextPanelTypes {
    Info = 0,
    Action = 1,
    PriceMainCurrency = 2,
    PricePremiumCurrency = 3,
    PriceAds = 4,
    InApp = 5,
    FacebookFollow = 6,
    InstagramFollow = 7,
    TwitterFollow = 8,
};

class ShopButtonInfoPanelBase : public engine::Behaviour {
public:
    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    virtual void Initialize() {}
    virtual void SetTextPanel(TextPanelTypes, const std::string&, const TextFormatValues&) {}
    virtual void SwitchSelection(bool) {}

    // What the panel shows now (set by SetTextPanel); for tests and tools.
    TextPanelTypes ShownType() const { return _shownType; }

    // Authored data.
    engine::Ref<engine::RectTransform> _rectTransform;

protected:
    TextPanelTypes _shownType = TextPanelTypes::Info;

private:
    static const engine::TypeRegistration reflection;
};

class ShopButtonInfoPanelLegacy : public ShopButtonInfoPanelBase {
public:
    void Initialize() override;
    void SetTextPanel(TextPanelTypes type, const std::string& text, const TextFormatValues& values) override;

    // Authored data.
    engine::Ref<TextUniversal> _textInfo;
    engine::Ref<TextUniversal> _textPrice;
    engine::Ref<engine::Image> _imagePrice;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _buttonImage;
    std::shared_ptr<engine::Sprite> _adsSprite;
    engine::Ref<SwitchableUiElementBase> _adSwitcher;

private:
    static const engine::TypeRegistration reflection;
    void SetButtonEnabled(bool isEnabled);
    void ShowInfoText(const std::string& text, const TextFormatValues& values);
    void ShowPriceText(const std::string& text, const std::shared_ptr<engine::Sprite>& icon);

    bool _hasAdSwitcher = false;
};

class ShopButtonInfoSwitchableUiElement : public engine::Behaviour {
public:
    TextPanelTypes Type() const { return _type; }
    bool ShouldVisibleButton() const { return _shouldVisibleButton; }
    void SwitchActivity(bool isActive);
    void SetText(const std::string& text, const TextFormatValues& values);
    void SwitchSelection(bool isSelected);

    // Authored data.
    TextPanelTypes _type = TextPanelTypes::Info;
    engine::Ref<SwitchableUiElementBase> _switchable;
    engine::Ref<SwitchableUiElementBase> _selectionSwitcher;
    engine::Ref<TextUniversal> _text;
    bool _shouldVisibleButton = true;

private:
    static const engine::TypeRegistration reflection;
};

class ShopButtonInfoSwitchable : public ShopButtonInfoPanelBase {
public:
    void SetTextPanel(TextPanelTypes type, const std::string& text, const TextFormatValues& values) override;
    void SwitchSelection(bool isSelected) override;

    // Authored data.
    engine::Ref<engine::Button> _actionButton;
    std::vector<engine::Ref<ShopButtonInfoSwitchableUiElement>> _elements;

private:
    static const engine::TypeRegistration reflection;
};

class ShopButtonStateSwitcher : public engine::Behaviour {
public:
    struct StateInfo {
        SkinState State = SkinState::Locked;
        engine::Ref<SwitchableUiElementBase> Switcher;
    };
    void SetState(SkinState state);

    // Authored data.
    std::vector<StateInfo> _stateInfos;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
