#pragma once
// A shop section: one page of the skin shop, built once from configuration: titled subsections,
// each a grid of cells (one per configured skin), the unlock-random buttons under the grid and
// a tab button. It turns its cells' events into the shop's flow: selecting a cell deselects the
// others, using a skin makes it the family's used skin and redraws the section, the action on
// the skin in use asks the screen to close. The horizontal section adds the random search: the
// locked cells flash in a random sequence with growing pauses and the last one flashed is
// unlocked and used.
//
// A new section: a ShopSection subclass (or the horizontal one) on an object under the shop
// screen, with its subsection infos, a cell template and a subsection template.

#include <memory>
#include <string>
#include <vector>

#include "economy/shop/cells/ShopButtonBase.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "services/haptics/ImpactFeedback.h"
#include "ui/IScreenComponent.h"
#include "ui/screens/ScreenBlockType.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AudioSystemUnit;
class CustomContentSizeFitter;
class ISkinReward;
class ResourceDeepLinkImplementation;
class RewardSO;
class ScrollContentController;
class SelectionButtonBase;
class TextUniversal;
class UnlockRandomElementButton;

class ShopSectionBase : public engine::Behaviour, public IScreenComponent {
public:
    engine::Event<> OnItemFinishUnlock;
    engine::Event<ShopSectionBase*> OnSectionSelectedEvent;
    engine::Event<> OnPlayEvent;
    engine::Event<ShopButtonBase*> OnSectionButtonSelected;
    engine::Event<ShopButtonBase*> OnSectionButtonUseSkin;
    engine::Event<> OnSectionRefresh;

    float Order() const override { return 0; }
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Create() override {}
    void Show() override;
    void Hide() override;

    virtual int LockedButtonsCount() const { return 0; }
    virtual int OpenedButtonsCount() const { return 0; }
    virtual std::string FirstSubsectionName() const { return {}; }
    virtual std::string FirstSkinType() const { return {}; }
    const std::shared_ptr<ISkinReward>& UsedReward() const { return _usedReward; }
    void SetUsedReward(std::shared_ptr<ISkinReward> reward) { _usedReward = std::move(reward); }
    virtual bool CanNotify() const;
    void SelectSection();
    virtual void SwitchPartialSectionActivity(bool isActive, bool isForce);
    virtual void SwitchSectionActivity(bool isActive, bool withPartial, bool isForce);
    virtual void UnlockRandom(const std::string&) {}
    // Whether a paid random unlock would grant a skin (asked before the price is paid).
    virtual bool CanUnlockRandom() const { return false; }
    virtual void RefreshSectionElements();
    // Used-skin reward, elements, bottom buttons.
    void RefreshSection();

    const std::string& SectionKey() const { return _sectionKey; }
    const std::vector<engine::Ref<ShopButtonBase>>& CreatedButtons() const { return _createdButtons; }
    engine::RectTransform* RootSectionRect() const { return _rootSectionRect.Get(); }
    SelectionButtonBase* TabButton() const { return _selectSectionButton.Get(); }
    // How many times this section redrew after a currency or price change; for tests and tools.
    int ElementRefreshCount() const { return _elementRefreshCount; }

    int Index = -1;

    void OnDestroy() override;

    // Authored data.
    std::string _sectionKey = "default";
    engine::Ref<engine::GameObject> _rootSectionObject;
    bool _shouldDeactivateSection = true;
    engine::Ref<engine::RectTransform> _rootSectionRect;
    engine::Ref<SelectionButtonBase> _selectSectionButton;
    engine::Ref<engine::GameObject> _bottomButtonsRoot;
    bool _disableButtonsAtSkinsUnlocked = false;
    engine::Ref<CustomContentSizeFitter> _customContentSizeFitter;
    engine::Ref<ScrollContentController> _scrollContentController;

protected:
    void InvokePlay() { OnPlayEvent.Invoke(); }
    void InvokeFinishUnlock() { OnItemFinishUnlock.Invoke(); }
    void InvokeOnSectionButtonSelected(ShopButtonBase* cell) { OnSectionButtonSelected.Invoke(cell); }
    void InvokeOnSectionButtonUseSkin(ShopButtonBase* cell) { OnSectionButtonUseSkin.Invoke(cell); }
    void InvokeOnSectionUpdate() { OnSectionRefresh.Invoke(); }

    void RefreshButtonsUsedSkinReward();
    void RefreshBottomButtonsRootActive();
    void RefreshAttention();
    void HideSelectedButtons();
    // A cell's currency balance or a price's payer changed: one redraw now, and at most one more
    // at the end of the frame for whatever changes later in the same frame.
    void OnSectionElementRefresh();
    // The common end of every unlock and use.
    void SelectButton(ShopButtonBase* cell, ImpactFeedback impact, const std::shared_ptr<AudioSystemUnit>& sound,
                      const std::string& unlockType, bool shouldCollect);
    static void CollectButton(ShopButtonBase* cell, const std::string& unlockType);

    std::vector<engine::Ref<ShopButtonBase>> _createdButtons;

private:
    static const engine::TypeRegistration reflection;
    void RedrawAfterChange();
    void CreatedButtonOnOnPlayButtonClicked();
    void CreatedButtonOnOnButtonSelected(ShopButtonBase* cell);
    void CreatedButtonOnUseSkin(ShopButtonBase* cell, ImpactFeedback impact, std::shared_ptr<AudioSystemUnit> sound);

    struct CellTokens {
        engine::Ref<ShopButtonBase> cell;
        engine::SubscriptionToken play = 0, selected = 0, use = 0, refresh = 0;
    };
    std::vector<CellTokens> _cellTokens;
    engine::SubscriptionToken _tabToken = 0;
    engine::Ref<SelectionButtonBase> _listenedTab;
    std::shared_ptr<ISkinReward> _usedReward;
    int _lastRefreshFrame = -1;
    bool _refreshDeferred = false;
    int _elementRefreshCount = 0;
};

// A subsection as configured: its title term, its skins and its size.
struct ShopSubsectionBaseInfo {
    std::string SubsectionName;
    std::vector<std::shared_ptr<RewardSO>> SubsectionSkins;
    engine::Vector2 Size{0, 0};

    // The entries that are skins, in order (built on first read).
    const std::vector<std::shared_ptr<ISkinReward>>& SubsectionSkinsRewards() const;

private:
    mutable std::vector<std::shared_ptr<ISkinReward>> _subsectionSkinsRewards;
    mutable bool _built = false;
};

struct ExampleSkinSubsectionInfo : ShopSubsectionBaseInfo {};

// A titled grid of cells.
class ShopSubsectionBase : public engine::Behaviour {
public:
    engine::Transform* ShopElementsRoot() const;
    engine::RectTransform* RootRectTransform() const { return _rootRectTransform.Get(); }
    void Initialize(const std::string& text, engine::Vector2 size);
    void SwitchActivity(bool isActive);

    // Authored data.
    engine::Ref<TextUniversal> _sectionText;
    bool _shouldDisableGrid = true;
    engine::Ref<engine::GridLayoutGroup> _gridLayout;
    engine::Ref<engine::Transform> _shopElementsRoot;
    engine::Ref<engine::RectTransform> _rootRectTransform;
    engine::Ref<CustomContentSizeFitter> _customContentSizeFitter;

private:
    static const engine::TypeRegistration reflection;
};

struct SearchRandomButtonInfo {
    int SearchesCount = 8;
    float TimeBetweenSwitch = 0.08f;
    float IncreaseTimeDelta = 0.03f;
};

class ShopSection : public ShopSectionBase {
public:
    void Create() override;
    void RefreshSectionElements() override;
    void SwitchSectionActivity(bool isActive, bool withPartial, bool isForce) override;
    bool CanNotify() const override;
    std::string FirstSubsectionName() const override;
    std::string FirstSkinType() const override;
    void FinishUnlock(ShopButtonBase* cell, const std::string& unlockType);

    const std::vector<engine::Ref<ShopSubsectionBase>>& Subsections() const { return _subsections; }
    const std::vector<engine::Ref<UnlockRandomElementButton>>& UnlockRandomButtons() const { return _unlockRandomButtons; }

    // Authored data.
    std::vector<ShopSubsectionBaseInfo> _shopSubsections;
    std::shared_ptr<ShopButtonBase> _shopButtonTemplate;
    std::shared_ptr<ShopSubsectionBase> _shopSubsectionTemplate;
    engine::Ref<engine::Transform> _subsectionsRoot;
    ImpactFeedback _finishUnlockImpact = ImpactFeedback::Medium;
    std::shared_ptr<AudioSystemUnit> _finishUnlockSound;
    std::shared_ptr<ResourceDeepLinkImplementation> _defaultDeepLinkSkin;
    std::vector<engine::Ref<UnlockRandomElementButton>> _unlockRandomButtons;

protected:
    std::vector<engine::Ref<ShopSubsectionBase>> _subsections;

private:
    static const engine::TypeRegistration reflection;
    void OnUnlockRandomButtonClicked(const std::string& unlockType);
};

class HorizontalShopSection : public ShopSection {
public:
    int LockedButtonsCount() const override;
    int OpenedButtonsCount() const override;
    void UnlockRandom(const std::string& unlockType) override;
    void SwitchSectionActivity(bool isActive, bool withPartial, bool isForce) override;
    void Hide() override;
    void OnDestroy() override;
    void StopUnlock();
    bool IsSearching() const { return _searchRoutine && !_searchRoutine.IsDone(); }
    // A locked skin to give and a search that picks one.
    bool CanUnlockRandom() const override;

    // The flash sequence of a search among these locked cells: count picks, each uniform among
    // the cells but the one before (with two cells nothing is excluded, so one may repeat); the
    // last is the one unlocked. Empty for count 0 or no cell.
    static std::vector<ShopButtonBase*> BuildSearchSequence(const std::vector<ShopButtonBase*>& locked, int count);

    // Authored data.
    SearchRandomButtonInfo _searchRandomButtonInfo;
    ImpactFeedback _findRandomImpact = ImpactFeedback::Light;
    std::shared_ptr<AudioSystemUnit> _findRandomSound;

private:
    static const engine::TypeRegistration reflection;
    engine::Routine SearchRoutine(std::vector<engine::Ref<ShopButtonBase>> locked, std::string unlockType);

    engine::RoutineHandle _searchRoutine;
    // The hold this section's search took on the interface (0: none).
    int _blockToken = 0;
};

class VerticalShopSection : public ShopSection {
private:
    static const engine::TypeRegistration reflection;
};

class DefaultSkinShopSection : public HorizontalShopSection {
private:
    static const engine::TypeRegistration reflection;
};

class ExampleSkinShopSection : public HorizontalShopSection {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
