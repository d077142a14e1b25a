#pragma once
// A shop cell: the tile of one skin in a shop section. It draws the skin's picture, its state
// (locked, owned, in use), the new-skin mark, the selection and a price or info panel, and runs
// the action of its action button: pay coins or premium currency, watch videos, buy the store
// product or follow a social page for a locked skin, use an owned one, "play" on the one in use.
// It raises events for its section and never changes other cells.
//
//   cell->Create(); cell->SetSkin(skin); cell->Show(); ... cell->Hide();
//
// A new cell kind derives from ShopButtonBase (or HorizontalShopButton) and overrides the
// virtual steps; the section instantiates it from its cell template.

#include <memory>
#include <string>
#include <vector>

#include "economy/shop/cells/ShopButtonInfoPanels.h"
#include "economy/skins/ISkinReward.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "platform/tween/Tween.h"
#include "services/haptics/ImpactFeedback.h"
#include "services/links/SocialConfig.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/animated/TweenInfoBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AudioSystemUnit;
class IScreenComponent;
class InAppInfo;
class ShopButtonInfoPanelBase;
class ShopButtonStateSwitcher;
class SwitchableUiElementBase;
class SwitchableUiImageElement;

// A skin look that names the store product selling the skin (skins of type InApp).
class IInAppSkinInfo {
public:
    virtual ~IInAppSkinInfo() = default;
    virtual std::shared_ptr<InAppInfo> GetInAppInfo() const = 0;
};

class ShopButtonBase : public engine::Behaviour {
public:
    static constexpr float GetSocialSkinRewardDelay = 1;

    engine::Event<> OnPlayButtonClicked;
    engine::Event<ShopButtonBase*> OnButtonSelected;
    engine::Event<ShopButtonBase*, ImpactFeedback, std::shared_ptr<AudioSystemUnit>> OnUseSkin;
    engine::Event<> OnGetTypeElementRefresh;

    const std::shared_ptr<ISkinReward>& Skin() const { return _skin; }
    bool IsActive() const { return _isActive; }
    SkinState CurrentState() const { return _currentState; }
    engine::Button* ActionButton() const { return _actionButton.Get(); }
    engine::Button* SelectButtonComponent() const { return _selectButton.Get(); }
    ShopButtonInfoPanelBase* InfoPanel() const { return _infoPanel.Get(); }
    // A social follow waiting for its delay.
    bool IsSocialPending() const { return _socialPending; }

    virtual bool CanSelect() const { return true; }
    // The skin is locked, priced in a currency, and that currency suffices.
    virtual bool CanNotify() const;
    virtual void Create();
    virtual void SetSkin(std::shared_ptr<ISkinReward> skin);
    virtual void SwitchSelectionState(bool isSelected);
    virtual void SelectButton(bool isManualSelect);
    virtual void UpdateButton();
    virtual void MakeActionWithButton();
    virtual void UpdateButtonLocked();
    virtual void UpdateButtonUnlocked(bool isOverride);
    virtual void UpdateButtonUsed(bool isOverride);

    void Show();
    void Hide();
    void RefreshButton();
    void PlayFindAnimation();
    void OnSelectButtonClicked();
    void OnActionButtonClicked();

    void OnDestroy() override;

    // Authored data.
    engine::Ref<engine::Transform> _rootTransform;
    engine::Ref<engine::Image> _skinImage;
    engine::Ref<SwitchableUiElementBase> _switchableUiBackground;
    engine::Ref<ShopButtonStateSwitcher> _stateSwitcher;
    engine::Ref<engine::Button> _selectButton;
    engine::Ref<engine::Button> _actionButton;
    engine::Ref<ShopButtonInfoPanelBase> _infoPanel;
    TweenInfo _findAnimationInfo;
    engine::Ref<engine::CanvasGroup> _findCanvasGroup;
    engine::Ref<SwitchableUiImageElement> _skinImageActivitySwitcher;
    engine::Vector3 _selectionOffset{0, 0, 0};
    SceneObjectsSwitcher _selectionSwither;
    SceneObjectsSwitcher _unlockedSwitcher;
    SceneObjectsSwitcher _newSwitcher;
    ImpactFeedback _selectImpact = ImpactFeedback::Medium;
    std::shared_ptr<AudioSystemUnit> _selectSound;
    ImpactFeedback _openImpact = ImpactFeedback::None;
    std::shared_ptr<AudioSystemUnit> _openSound;

protected:
    void RaiseUseSkin();
    void SetPanel(TextPanelTypes type, const std::string& text, const TextFormatValues& values = {});
    void RefreshNew();
    // Grants the follow skin a second after its page opened; a second press meanwhile does nothing.
    void TryGetSocialSkinReward(SocialUrlType urlType, SkinValue skinValue);
    bool TryGetUrlSkin(SocialUrlType urlType);

    std::shared_ptr<ISkinReward> _skin;
    bool _isActive = false;
    bool _hasStateSwitcher = false;
    SkinState _currentState = SkinState::Locked;

private:
    static const engine::TypeRegistration reflection;
    void SubscribeBalance();
    void UnsubscribeBalance();
    void OnMoneyBalanceRefresh();
    void SkinOnOnNewChangedEvent();

    engine::Tween _findTweener;
    std::vector<IScreenComponent*> _screenComponents;
    std::vector<engine::Ref<engine::Component>> _screenComponentOwners;
    engine::SubscriptionToken _selectToken = 0, _actionToken = 0, _newToken = 0, _balanceToken = 0;
    engine::Ref<engine::Button> _listenedSelect, _listenedAction;
    std::shared_ptr<ISkinReward> _listenedSkin;
    SkinGetType _balanceType = SkinGetType::None;
    bool _socialPending = false;
    engine::RoutineHandle _socialDelay;
};

// Selects only an owned skin; selecting it puts it in use.
class HorizontalShopButton : public ShopButtonBase {
public:
    bool CanSelect() const override;
    void SelectButton(bool isManualSelect) override;

private:
    static const engine::TypeRegistration reflection;
};

// The action button shows only while selected; owned skins read "Use"/"Play" while selected and
// "Unlocked"/"Used" otherwise.
class VerticalShopButton : public ShopButtonBase {
public:
    void SwitchSelectionState(bool isSelected) override;
    void UpdateButtonUnlocked(bool isOverride) override;
    void UpdateButtonUsed(bool isOverride) override;

private:
    static const engine::TypeRegistration reflection;
};

// The cell of the character skin family.
class DefaultSkinShopButton : public HorizontalShopButton {
private:
    static const engine::TypeRegistration reflection;
};

// The cell of the example skin family.
class ExampleSkinShopButton : public ShopButtonBase {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
