#pragma once
// The skin shop screen: it owns the shop's sections, shows one of them as the current section,
// moves between them with tabs or the wrapping left and right arrows (at once, or by scrolling a
// strip of side-by-side pages), forwards their events, and opens again at the section that was
// open when it hid. Closing it (its close button, "play" on the skin in use) returns the game
// from the Shop state to the menu.
//
// A new shop screen derives from ShopScreenBase (or HorizontalShopScreen); a new way of moving
// between sections derives from ShopSectionChangeImpl.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tween/Tween.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/animated/TweenInfoBase.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
class LayoutGroup;
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ISkinReward;
class ShopButtonBase;
class ShopScreenBase;
class ShopSectionBase;
class TextUniversal;

// A show record naming the section to open.
class IShopScreenShowInfo {
public:
    virtual ~IShopScreenShowInfo() = default;
    virtual int OpenSectionIndex() const = 0;
    virtual void SetOpenSectionIndex(int index) = 0;
};

// How the screen moves to another section.
class ShopSectionChangeImpl {
public:
    virtual ~ShopSectionChangeImpl() = default;
    virtual void Create(ShopScreenBase* screen) { Screen = screen; }
    virtual void Initialize() {}
    virtual void Dispose();
    virtual void StartChange(ShopSectionBase* section, bool isForce);
    virtual void InvokeFinish();
    void ChangeSection(ShopSectionBase* section, std::function<void(ShopSectionBase*)> callback, bool isForce);

    engine::Ref<ShopScreenBase> Screen;

protected:
    std::function<void(ShopSectionBase*)> _changeCallback;
    engine::Ref<ShopSectionBase> _targetSection;
};

// At once: the change finishes in the call.
class DummyShopSectionChangeImpl : public ShopSectionChangeImpl {
public:
    void StartChange(ShopSectionBase* section, bool isForce) override;
};

// The sections side by side on a strip that scrolls to the target; a forced change jumps there
// and reports no end.
class ScrollShopSectionChangeImpl : public ShopSectionChangeImpl {
public:
    void Create(ShopScreenBase* screen) override;
    void StartChange(ShopSectionBase* section, bool isForce) override;
    void Dispose() override;

    // Authored data.
    engine::Ref<engine::RectTransform> _scrollRoot;
    engine::Ref<engine::RectTransform> _rootRect;
    TweenInfo _focusInfo;

private:
    engine::Tween _scrollTween;
};

class ShopScreenBase : public ScreenBase {
public:
    engine::Event<ShopSectionBase*> OnSectionChanged;
    engine::Event<> OnFinishUnlockItem;
    engine::Event<ShopButtonBase*> OnSectionButtonSelected;
    engine::Event<ShopButtonBase*> OnSectionButtonUseSkin;
    // A section redrew itself: once at once, and once more at the frame's end for later ones.
    engine::Event<> OnSectionRefresh;

    void Create() override;
    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    const std::vector<engine::Ref<ShopSectionBase>>& Sections() const { return _sections; }
    ShopSectionBase* CurrentSection() const { return _currentSection.Get(); }
    int CurrentSectionIndex() const { return _currentSectionIndex; }
    virtual int StartSectionIndex() const { return _openSectionIndex; }
    bool CanNotify() const;
    void SelectSection(int index, bool isAnimate);
    void SwitchSectionLeft() { SelectSection(_currentSectionIndex - 1, true); }
    void SwitchSectionRight() { SelectSection(_currentSectionIndex + 1, true); }
    void RefreshCurrentSection();
    int GetSectionIndexForType(const ISkinReward& skin, ShopSectionBase** section) const;
    int GetSectionIndex(const ISkinReward& skin, ShopSectionBase** section, ShopButtonBase** cell) const;
    // From the Shop state back to the menu.
    virtual void CloseShop();

    int OverrideOpenSectionIndex = -1;

    // Authored data.
    std::vector<engine::Ref<ShopSectionBase>> _sections;
    int _startSectionIndex = 0;
    engine::Ref<engine::Button> _switchSectionRight;
    engine::Ref<engine::Button> _switchSectionLeft;
    engine::Ref<engine::Button> _closeButton;
    std::vector<engine::Ref<engine::LayoutGroup>> _disabledLayouts;
    std::shared_ptr<ShopSectionChangeImpl> _sectionChangeImpl = std::make_shared<DummyShopSectionChangeImpl>();

protected:
    virtual void FinishChangeSection(ShopSectionBase* section);
    virtual void ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section);
    virtual void SectionOnOnItemFinishUnlock() { OnFinishUnlockItem.Invoke(); }
    virtual void SectionOnOnSectionButtonSelected(ShopButtonBase* cell) { OnSectionButtonSelected.Invoke(cell); }

    engine::Ref<ShopSectionBase> _currentSection;
    engine::Ref<ShopSectionBase> _prevSection;
    int _currentSectionIndex = 0;
    int _openSectionIndex = -1;
    bool _animateChange = true;

private:
    static const engine::TypeRegistration reflection;
    void OnOnSectionRefresh();
    void UnsubscribeSections();
    void UnwireButtons();

    struct SectionTokens {
        engine::Ref<ShopSectionBase> section;
        engine::SubscriptionToken play = 0, selected = 0, finish = 0, cellSelected = 0, use = 0;
    };
    std::vector<SectionTokens> _sectionTokens;
    std::vector<std::pair<engine::Ref<engine::Button>, engine::SubscriptionToken>> _buttonTokens;
    int _lastRefreshFrame = -1;
    bool _refreshDeferred = false;
};

class HorizontalShopScreen : public ShopScreenBase {
public:
    // Authored data.
    engine::Ref<TextUniversal> _currentSectionHeader;

protected:
    void ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section) override;

private:
    static const engine::TypeRegistration reflection;
};

class VerticalShopScreen : public ShopScreenBase {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
