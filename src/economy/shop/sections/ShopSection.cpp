/*
 * Builds a shop section's cells from authored subsections, relays their events upward, and runs
 * the random unlock of a locked skin. Create fills the flat cell list that the later steps work
 * on; Show then subscribes to the cells and the tab, and Hide undoes that. Using a skin and
 * finishing a random unlock both end in SelectButton, which applies the skin and redraws cells,
 * bottom buttons and attention marker. The random search is a routine that holds a UI block while
 * it runs, so the paths that switch, hide or destroy the horizontal section go through StopUnlock.
 */
#include "economy/shop/sections/ShopSection.h"

#include <algorithm>
#include <cmath>

#include "economy/shop/ShopFeedback.h"
#include "core/math/collections/ListUtills.h"
#include "core/singletons/DelayManager.h"
#include "economy/rewards/RewardSO.h"
#include "economy/shop/screen/SelectionButtonBase.h"
#include "economy/shop/sections/UnlockRandomElementButton.h"
#include "economy/skins/ISkinHandler.h"
#include "economy/skins/ISkinReward.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "services/deeplinks/DeepLinkImplementation.h"
#include "services/haptics/TapticManager.h"
#include "ui/TextUniversal.h"
#include "ui/layout/CustomContentSizeFitter.h"
#include "ui/screens/ScreensManager.h"
#include "ui/scroll/ScrollContentController.h"

namespace qv {

namespace {

using shop::Impact;
using shop::PlaySound;

} // namespace

// --- base section ---

void ShopSectionBase::Show() {
    // Drops the subscriptions of an earlier Show, so showing twice in a row does not make one
    // click fire its handler twice.
    Hide();
    engine::Ref<ShopSectionBase> self(this);
    for (const auto& ref : _createdButtons) {
        ShopButtonBase* cell = ref.Get();
        if (!cell) continue;
        cell->Show();
        CellTokens tokens;
        tokens.cell = cell;
        tokens.play = cell->OnPlayButtonClicked.Subscribe([self] {
            if (self) self->CreatedButtonOnOnPlayButtonClicked();
        });
        tokens.selected = cell->OnButtonSelected.Subscribe([self](ShopButtonBase* selected) {
            if (self) self->CreatedButtonOnOnButtonSelected(selected);
        });
        tokens.use = cell->OnUseSkin.Subscribe([self](ShopButtonBase* used, ImpactFeedback impact, std::shared_ptr<AudioSystemUnit> sound) {
            if (self) self->CreatedButtonOnUseSkin(used, impact, std::move(sound));
        });
        tokens.refresh = cell->OnGetTypeElementRefresh.Subscribe([self] {
            if (self) self->OnSectionElementRefresh();
        });
        _cellTokens.push_back(tokens);
    }
    // The used reward is read again before the cells redraw, the same order as in RefreshSection
    // and SelectButton.
    RefreshButtonsUsedSkinReward();
    RefreshSectionElements();
    RefreshBottomButtonsRootActive();
    if (SelectionButtonBase* tab = _selectSectionButton.Get()) {
        // Remembers the tab that was really subscribed to, so Hide unsubscribes from that one even
        // if _selectSectionButton points elsewhere by then.
        _listenedTab = tab;
        _tabToken = tab->OnSectionButtonClicked.Subscribe([self] {
            if (self) self->SelectSection();
        });
    }
    RefreshAttention();
    if (CustomContentSizeFitter* fitter = _customContentSizeFitter.Get()) fitter->SetDirty(true);
    if (ScrollContentController* scroll = _scrollContentController.Get()) {
        // Index of the used skin's cell, or -1 if no cell is in use. The loop runs to the end, so
        // the last match wins: with Locked, Used, Locked the focus is 1.
        int focus = -1;
        for (std::size_t i = 0; i < _createdButtons.size(); ++i)
            if (_createdButtons[i] && _createdButtons[i]->CurrentState() == SkinState::Used) focus = static_cast<int>(i);
        scroll->CustomDefaultFocusIndex = focus;
        engine::Ref<ScrollContentController> target(scroll);
        // The scroll refresh waits until just before late update, after the fitter has been marked
        // dirty and the focus index set. The scroll may be gone by then, hence the check in the
        // callback.
        DelayManager::Instance()->ExecuteBeforeLateUpdate([target] {
            if (target) target->FullRefresh();
        });
    }
}

// Works from the recorded tokens, not from _createdButtons, so it unsubscribes just what Show
// subscribed and skips cells that no longer exist. A repeated call finds no tokens and merely
// hides the cells again.
void ShopSectionBase::Hide() {
    for (CellTokens& tokens : _cellTokens) {
        ShopButtonBase* cell = tokens.cell.Get();
        if (!cell) continue;
        cell->OnPlayButtonClicked.Unsubscribe(tokens.play);
        cell->OnButtonSelected.Unsubscribe(tokens.selected);
        cell->OnUseSkin.Unsubscribe(tokens.use);
        cell->OnGetTypeElementRefresh.Unsubscribe(tokens.refresh);
    }
    _cellTokens.clear();
    if (SelectionButtonBase* tab = _listenedTab.Get()) tab->OnSectionButtonClicked.Unsubscribe(_tabToken);
    _listenedTab = nullptr;
    _tabToken = 0;
    for (const auto& cell : _createdButtons)
        if (cell) cell->Hide();
}

void ShopSectionBase::OnDestroy() { Hide(); }

// ShopSection widens this with its unlock buttons; RefreshAttention gets the wider answer through
// the virtual call.
bool ShopSectionBase::CanNotify() const {
    for (const auto& cell : _createdButtons)
        if (cell && cell->CanNotify()) return true;
    return false;
}

// Only announces the request. The section's own state changes later, when SwitchSectionActivity is
// called on it.
void ShopSectionBase::SelectSection() { OnSectionSelectedEvent.Invoke(this); }

void ShopSectionBase::SwitchPartialSectionActivity(bool isActive, bool isForce) {
    if (SelectionButtonBase* tab = _selectSectionButton.Get()) tab->SwitchActivity(isActive, isForce);
}

// The root object is left alone unless _shouldDeactivateSection is set. Cells are redrawn on
// activation only, after the root is on; without withPartial the tab keeps its present state.
void ShopSectionBase::SwitchSectionActivity(bool isActive, bool withPartial, bool isForce) {
    if (_shouldDeactivateSection)
        if (engine::GameObject* root = _rootSectionObject.Get()) root->SetActive(isActive);
    if (isActive) {
        RefreshButtonsUsedSkinReward();
        RefreshSectionElements();
    }
    if (withPartial) SwitchPartialSectionActivity(isActive, isForce);
}

// Virtual so that the redraws started in this base class also reach the unlock buttons that
// ShopSection adds.
void ShopSectionBase::RefreshSectionElements() {
    for (const auto& cell : _createdButtons)
        if (cell) cell->RefreshButton();
}

// Leaves the attention marker as it was; a caller that may have changed it needs RefreshAttention
// too.
void ShopSectionBase::RefreshSection() {
    RefreshButtonsUsedSkinReward();
    RefreshSectionElements();
    RefreshBottomButtonsRootActive();
}

// Asks the first cell's skin for the handler, which relies on the section's skins sharing one
// handler. If the first cell or its skin is missing, _usedReward keeps its previous value.
void ShopSectionBase::RefreshButtonsUsedSkinReward() {
    if (_createdButtons.empty() || !_createdButtons.front() || !_createdButtons.front()->Skin()) return;
    ISkinHandler* handler = _createdButtons.front()->Skin()->SkinHandler();
    if (handler) _usedReward = handler->UsedSkinReward();
}

// One locked cell is enough to show the root. With none locked, which includes a section with no
// cells, it is hidden only if _disableButtonsAtSkinsUnlocked is set and otherwise stays as it is.
void ShopSectionBase::RefreshBottomButtonsRootActive() {
    engine::GameObject* root = _bottomButtonsRoot.Get();
    if (!root) return;
    bool anyLocked = false;
    for (const auto& cell : _createdButtons)
        if (cell && cell->CurrentState() == SkinState::Locked) anyLocked = true;
    if (anyLocked)
        root->SetActive(true);
    else if (_disableButtonsAtSkinsUnlocked)
        root->SetActive(false);
}

void ShopSectionBase::RefreshAttention() {
    if (SelectionButtonBase* tab = _selectSectionButton.Get()) tab->SwitchAttentionMarkerActivity(CanNotify());
}

// The event goes out last, so listeners find the cells and the marker already redrawn.
void ShopSectionBase::RedrawAfterChange() {
    ++_elementRefreshCount;
    RefreshSectionElements();
    RefreshAttention();
    OnSectionRefresh.Invoke();
}

// Limits redraws when many elements change in one frame. With three changes in frame 120, the
// first redraws at once, the second queues a redraw for the frame's end and the third returns
// early: two redraws in all.
void ShopSectionBase::OnSectionElementRefresh() {
    const int frame = engine::Time::frameCount();
    if (_lastRefreshFrame != frame) {
        // Stored before the redraw, so a change raised by the redraw itself takes the deferred
        // path below instead of recursing.
        _lastRefreshFrame = frame;
        RedrawAfterChange();
        return;
    }
    // Later changes of the same frame are drawn once, at its end, so what is shown is never stale.
    if (_refreshDeferred) return;
    _refreshDeferred = true;
    engine::Ref<ShopSectionBase> self(this);
    DelayManager::Instance()->ExecuteInEndOnFrame([self] {
        if (!self) return;
        // Cleared before redrawing, so a change raised during this redraw can queue another one
        // rather than being lost.
        self->_refreshDeferred = false;
        self->RedrawAfterChange();
    });
}

void ShopSectionBase::HideSelectedButtons() {
    for (const auto& cell : _createdButtons)
        if (cell && cell->IsActive()) cell->SwitchSelectionState(false);
}

void ShopSectionBase::CreatedButtonOnOnPlayButtonClicked() { OnPlayEvent.Invoke(); }

// The old selection is cleared before listeners hear of the new cell; in the reverse order, a mark
// set by a listener would be wiped here.
void ShopSectionBase::CreatedButtonOnOnButtonSelected(ShopButtonBase* cell) {
    HideSelectedButtons();
    OnSectionButtonSelected.Invoke(cell);
}

// Shares SelectButton with the finished random unlock, but passes shouldCollect as true, so the
// skin is collected before it is used.
void ShopSectionBase::CreatedButtonOnUseSkin(ShopButtonBase* cell, ImpactFeedback impact, std::shared_ptr<AudioSystemUnit> sound) {
    engine::Ref<ShopButtonBase> alive(cell);
    SelectButton(cell, impact, sound, "", true);
    if (alive) OnSectionButtonUseSkin.Invoke(cell);
}

// Only collects: it neither uses the skin nor redraws anything. SearchRoutine relies on this to
// collect the skin before its animation starts.
void ShopSectionBase::CollectButton(ShopButtonBase* cell, const std::string& unlockType) {
    if (!cell || !cell->Skin()) return;
    cell->Skin()->Collect(SkinValue(0, SkinGetType::MainCurrency, unlockType, false), true);
}

// Collects if asked, uses the skin, reports the finished unlock and then redraws. Pass
// shouldCollect as false when the skin was collected earlier, as FinishUnlock does. A cell without
// a skin is ignored, with no impact or sound.
void ShopSectionBase::SelectButton(ShopButtonBase* cell, ImpactFeedback impact, const std::shared_ptr<AudioSystemUnit>& sound,
                                   const std::string& unlockType, bool shouldCollect) {
    if (!cell || !cell->Skin()) return;
    engine::Ref<ShopSectionBase> self(this);
    engine::Ref<ShopButtonBase> alive(cell);
    Impact(impact);
    PlaySound(sound);
    if (shouldCollect) CollectButton(cell, unlockType);
    cell->Skin()->Use();
    // Using a skin and raising events run other code that may destroy the cell or the section, so
    // each is checked again before it is touched.
    if (!alive) return;
    cell->SelectButton(false);
    if (!self) return;
    OnItemFinishUnlock.Invoke();
    if (!self) return;
    // Redrawn after the listeners have run, so changes they make to skins are included.
    RefreshButtonsUsedSkinReward();
    RefreshSectionElements();
    RefreshBottomButtonsRootActive();
    RefreshAttention();
}

// --- subsections ---

const std::vector<std::shared_ptr<ISkinReward>>& ShopSubsectionBaseInfo::SubsectionSkinsRewards() const {
    // The list is filtered once and then cached: rewards that are not ISkinReward, or are null,
    // drop out, so three rewards with one of another kind give two skins. Later edits to
    // SubsectionSkins are not picked up.
    if (!_built) {
        _built = true;
        _subsectionSkinsRewards.clear();
        for (const auto& reward : SubsectionSkins)
            if (auto skin = std::dynamic_pointer_cast<ISkinReward>(reward)) _subsectionSkinsRewards.push_back(skin);
    }
    return _subsectionSkinsRewards;
}

// Without an authored root the cells go directly under the subsection's own transform.
engine::Transform* ShopSubsectionBase::ShopElementsRoot() const {
    return _shopElementsRoot ? _shopElementsRoot.Get() : const_cast<ShopSubsectionBase*>(this)->transform();
}

// With a fitter the size argument is not used, since the fitter decides the size; otherwise it is
// applied to the root rect.
void ShopSubsectionBase::Initialize(const std::string& text, engine::Vector2 size) {
    if (_sectionText) _sectionText->SetText(text, true);
    if (CustomContentSizeFitter* fitter = _customContentSizeFitter.Get()) {
        fitter->SetDirty(true);
        return;
    }
    engine::RectTransform* root = _rootRectTransform.Get();
    if (!root) return;
    const float length = std::sqrt(size.x * size.x + size.y * size.y);
    // The guard avoids dividing by zero. A zero size gives n = (0, 0), so both axes keep their
    // current size.
    const engine::Vector2 n = length <= 1e-5f ? engine::Vector2(0, 0) : engine::Vector2(size.x / length, size.y / length);
    // Read once before either axis is set, so setting the width cannot change the value used for
    // the height. With size (300, 0) and current (500, 200), n is (1, 0): the width becomes 300 +
    // 0 * 500 = 300 and the height 0 + 1 * 200 = 200.
    const engine::Vector2 current = root->sizeDelta();
    // A zero component keeps the current size.
    root->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x + (1 - n.x) * current.x);
    root->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y + (1 - n.y) * current.y);
}

// Acts on activation only, and only while the grid is still on, so later activations leave a
// switched-off grid alone.
void ShopSubsectionBase::SwitchActivity(bool isActive) {
    if (!isActive || !_shouldDisableGrid) return;
    engine::GridLayoutGroup* grid = _gridLayout.Get();
    if (!grid || !grid->enabled()) return;
    // The grid lays the cells out once, then stays off.
    engine::Ref<engine::GridLayoutGroup> target(grid);
    // Put off through DelayManager because a grid switched off right here would have had no chance
    // to place the cells.
    DelayManager::Instance()->ExecuteInOneFrame([target] {
        if (target) target->SetEnabled(false);
    });
}

// --- configured section ---

void ShopSection::Create() {
    engine::Ref<ShopSection> owner(this);
    for (const auto& button : _unlockRandomButtons) {
        if (!button) continue;
        button->SectionKey = _sectionKey;
        // The condition is evaluated at each call, not captured now, so it follows the locked
        // count and a running search. Once the section is gone the answer is false.
        button->CanGrant = [owner] { return owner && owner->CanUnlockRandom(); };
    }
    _subsections.clear();
    _createdButtons.clear();
    // A missing template is logged and the loop below stops at its first entry, leaving both lists
    // empty. The unlock buttons are still wired.
    if (!_shopSubsectionTemplate || !_shopButtonTemplate)
        engine::Log::Error("ShopSection " + gameObject()->GetName() + ": no subsection or cell template; the section stays empty");
    for (const ShopSubsectionBaseInfo& info : _shopSubsections) {
        if (!_shopSubsectionTemplate || !_shopButtonTemplate) break;
        ShopSubsectionBase* subsection = engine::Instantiate(_shopSubsectionTemplate.get(), _subsectionsRoot.Get());
        if (!subsection) continue;
        _subsections.emplace_back(subsection);
        for (const auto& skin : info.SubsectionSkinsRewards()) {
            ShopButtonBase* cell = engine::Instantiate(_shopButtonTemplate.get(), subsection->ShopElementsRoot());
            if (!cell) continue;
            cell->Create();
            cell->SetSkin(skin);
            // Cells of all subsections go into one list in authored order. With subsections of
            // three and four skins, the second one starts at index 3, which is also how Show
            // counts the focus index.
            _createdButtons.emplace_back(cell);
        }
        // Done after the cells are added, so a fitter is marked dirty with its content in place.
        subsection->Initialize(info.SubsectionName, info.Size);
    }
    // These handlers keep no tokens and stay through Hide, unlike the cell handlers that Show
    // takes and Hide drops.
    engine::Ref<ShopSection> self(this);
    for (const auto& button : _unlockRandomButtons) {
        if (!button) continue;
        button->OnClicked.Subscribe([self](std::string unlockType) {
            if (self) self->OnUnlockRandomButtonClicked(unlockType);
        });
        button->OnSpendSettingsRefresh.Subscribe([self] {
            if (self) self->OnSectionElementRefresh();
        });
    }
    // A collected deep-link skin takes the first cell.
    ResourceDeepLinkImplementation* deepLink = _defaultDeepLinkSkin.get();
    // The first cell is reused, not a new one added, so the list keeps its length and the skin it
    // held before is replaced. RefreshButtonsUsedSkinReward then takes its handler from the
    // deep-link skin.
    if (deepLink && deepLink->IsCollected() && !_createdButtons.empty() && _createdButtons.front()) {
        if (auto skin = std::dynamic_pointer_cast<ISkinReward>(deepLink->Reward())) {
            _createdButtons.front()->Create();
            _createdButtons.front()->SetSkin(skin);
        }
    }
}

void ShopSection::OnUnlockRandomButtonClicked(const std::string& unlockType) { UnlockRandom(unlockType); }

// The locked count is taken once, after the cells redraw, so the unlock buttons all get the same
// number.
void ShopSection::RefreshSectionElements() {
    ShopSectionBase::RefreshSectionElements();
    const int locked = LockedButtonsCount();
    for (const auto& button : _unlockRandomButtons)
        if (button) button->Refresh(locked);
}

// The base call comes first, so the section's root is already active when the subsections decide
// whether to switch off their grids.
void ShopSection::SwitchSectionActivity(bool isActive, bool withPartial, bool isForce) {
    ShopSectionBase::SwitchSectionActivity(isActive, withPartial, isForce);
    for (const auto& subsection : _subsections)
        if (subsection) subsection->SwitchActivity(isActive);
}

// An unlock button can raise the marker only while something is still locked; with everything open
// there is nothing to draw.
bool ShopSection::CanNotify() const {
    if (ShopSectionBase::CanNotify()) return true;
    if (LockedButtonsCount() <= 0) return false;
    for (const auto& button : _unlockRandomButtons)
        if (button && button->CanNotify()) return true;
    return false;
}

std::string ShopSection::FirstSubsectionName() const { return _shopSubsections.empty() ? std::string() : _shopSubsections.front().SubsectionName; }

// An empty first subsection does not end the search; a section with no skins at all gives an empty
// string.
std::string ShopSection::FirstSkinType() const {
    for (const ShopSubsectionBaseInfo& info : _shopSubsections)
        for (const auto& skin : info.SubsectionSkinsRewards())
            if (skin) return skin->SkinType();
    return {};
}

// Passes shouldCollect as false because SearchRoutine has already collected the skin; true would
// collect it a second time.
void ShopSection::FinishUnlock(ShopButtonBase* cell, const std::string& unlockType) {
    SelectButton(cell, _finishUnlockImpact, _finishUnlockSound, unlockType, false);
}

// --- horizontal section and the random search ---

int HorizontalShopSection::LockedButtonsCount() const {
    // Counted afresh from the skins at each call. Cells without a skin fall in neither this count
    // nor the opened one, so the two can add up to less than the number of cells.
    int count = 0;
    for (const auto& cell : _createdButtons)
        if (cell && cell->Skin() && cell->Skin()->CurrentSkinState() == SkinState::Locked) ++count;
    return count;
}

int HorizontalShopSection::OpenedButtonsCount() const {
    int count = 0;
    for (const auto& cell : _createdButtons)
        if (cell && cell->Skin() && cell->Skin()->CurrentSkinState() != SkinState::Locked) ++count;
    return count;
}

// Gives the cells to flash, in order; the caller takes the last as the winner. A single cell is
// repeated count times. With two cells the draw ignores the previous pick, so A, A, B is possible;
// with more, the previous pick is passed to the draw.
std::vector<ShopButtonBase*> HorizontalShopSection::BuildSearchSequence(const std::vector<ShopButtonBase*>& locked, int count) {
    std::vector<ShopButtonBase*> sequence;
    if (locked.empty() || count <= 0) return sequence;
    if (locked.size() == 1) return std::vector<ShopButtonBase*>(static_cast<std::size_t>(count), locked.front());
    ShopButtonBase* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        ShopButtonBase* pick = locked.size() == 2 ? ListUtills::GetRandomElement(locked) : ListUtills::GetRandomElement(locked, previous);
        sequence.push_back(pick);
        previous = pick;
    }
    return sequence;
}

// Offered to the unlock buttons through CanGrant. A search already running refuses a second one,
// and so does a SearchesCount below 1.
bool HorizontalShopSection::CanUnlockRandom() const {
    return LockedButtonsCount() > 0 && _searchRandomButtonInfo.SearchesCount >= 1 && !IsSearching();
}

void HorizontalShopSection::UnlockRandom(const std::string& unlockType) {
    std::vector<engine::Ref<ShopButtonBase>> locked;
    for (const auto& cell : _createdButtons)
        if (cell && cell->Skin() && cell->Skin()->CurrentSkinState() == SkinState::Locked) locked.push_back(cell);
    // Returns before StopUnlock, so a request with nothing locked leaves a running search alone.
    if (locked.empty()) return;
    // Ends an earlier search first: there is one _blockToken, and a new block would overwrite the
    // token needed to release the old one.
    StopUnlock();
    _searchRoutine = StartRoutine(SearchRoutine(std::move(locked), unlockType));
}

// Both parameters are taken by value because the routine outlives the call: a reference to the
// caller's string could dangle after the first wait.
engine::Routine HorizontalShopSection::SearchRoutine(std::vector<engine::Ref<ShopButtonBase>> locked, std::string unlockType) {
    // Input stays blocked for the whole search. The token is a member so that StopUnlock can
    // release the block if the routine never reaches its end.
    if (ScreensManager* screens = ScreensManager::Instance()) _blockToken = screens->BlockUi(ScreenBlockType::Default);
    engine::Ref<ShopButtonBase> pick;
    // With one candidate there is nothing to search, so it is collected and finished without
    // flashes or waits.
    if (locked.size() == 1) {
        pick = locked.front();
        CollectButton(pick.Get(), unlockType);
    } else {
        std::vector<ShopButtonBase*> cells;
        for (const auto& cell : locked) cells.push_back(cell.Get());
        // At least one pick is made even if SearchesCount is 0 or negative, so a winner exists.
        std::vector<ShopButtonBase*> raw = BuildSearchSequence(cells, std::max(_searchRandomButtonInfo.SearchesCount, 1));
        // Held as Refs because cells may be destroyed during the waits below; the raw pointers are
        // not used after this line.
        std::vector<engine::Ref<ShopButtonBase>> sequence(raw.begin(), raw.end());
        if (!sequence.empty()) {
            // The last pick wins, so the flashing stops on the unlocked cell. It is collected
            // before the animation: stopping the search midway skips using the skin, but the
            // collect has already been made.
            pick = sequence.back();
            CollectButton(pick.Get(), unlockType);
        }
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            Impact(_findRandomImpact);
            PlaySound(_findRandomSound);
            if (ShopButtonBase* cell = sequence[i].Get()) cell->PlayFindAnimation();
            // Each step waits longer than the one before if IncreaseTimeDelta is positive: with
            // 0.1 and 0.05, three picks wait 0.1, 0.15 and 0.2 seconds. The wait after the last
            // pick also delays the finish.
            co_yield engine::WaitForSecondsRealtime{_searchRandomButtonInfo.TimeBetweenSwitch +
                                                    _searchRandomButtonInfo.IncreaseTimeDelta * static_cast<float>(i)};
        }
    }
    if (ScreensManager* screens = ScreensManager::Instance(); screens && _blockToken) screens->UnBlockUi(_blockToken);
    _blockToken = 0;
    // The token and the routine are cleared before FinishUnlock, whose listeners may switch or
    // hide the section. StopUnlock then finds nothing to release and does not stop the routine it
    // is being called from.
    _searchRoutine = {};
    if (pick) FinishUnlock(pick.Get(), unlockType);
}

// Can be called at any time, also with no search running, since the token and routine are reset
// after use. It does not take back a skin already collected. HasInstance is asked first because
// this also runs while the section is being destroyed.
void HorizontalShopSection::StopUnlock() {
    // Only the hold this search took: other holds (a video, a transition) stay.
    if (_blockToken && ScreensManager::HasInstance())
        if (ScreensManager* screens = ScreensManager::Instance()) screens->UnBlockUi(_blockToken);
    _blockToken = 0;
    if (_searchRoutine) StopRoutine(_searchRoutine);
    _searchRoutine = {};
}

// Stops the search on activation as well as deactivation, so any switch ends it.
void HorizontalShopSection::SwitchSectionActivity(bool isActive, bool withPartial, bool isForce) {
    ShopSection::SwitchSectionActivity(isActive, withPartial, isForce);
    StopUnlock();
}

void HorizontalShopSection::Hide() {
    ShopSection::Hide();
    StopUnlock();
}

// The base OnDestroy calls Hide, which reaches StopUnlock again; by then the token and routine are
// already cleared.
void HorizontalShopSection::OnDestroy() {
    StopUnlock();
    ShopSection::OnDestroy();
}

// --- reflection ---

const engine::TypeRegistration ShopSectionBase::reflection =
    engine::TypeBuilder<ShopSectionBase, engine::Behaviour>()
        .Field("_sectionKey", &ShopSectionBase::_sectionKey)
        .Field("_rootSectionObject", &ShopSectionBase::_rootSectionObject)
        .Field("_shouldDeactivateSection", &ShopSectionBase::_shouldDeactivateSection)
        .Field("_rootSectionRect", &ShopSectionBase::_rootSectionRect)
        .Field("_selectSectionButton", &ShopSectionBase::_selectSectionButton)
        .Field("_bottomButtonsRoot", &ShopSectionBase::_bottomButtonsRoot)
        .Field("_disableButtonsAtSkinsUnlocked", &ShopSectionBase::_disableButtonsAtSkinsUnlocked)
        .Field("_customContentSizeFitter", &ShopSectionBase::_customContentSizeFitter)
        .Field("_scrollContentController", &ShopSectionBase::_scrollContentController);

QV_REFLECT_RECORD(ShopSubsectionBaseInfo)
    .Field("SubsectionName", &ShopSubsectionBaseInfo::SubsectionName)
    .Field("SubsectionSkins", &ShopSubsectionBaseInfo::SubsectionSkins)
    .Field("Size", &ShopSubsectionBaseInfo::Size);
QV_REFLECT_TYPE(ExampleSkinSubsectionInfo, ShopSubsectionBaseInfo);
QV_REFLECT_RECORD(SearchRandomButtonInfo)
    .Field("SearchesCount", &SearchRandomButtonInfo::SearchesCount)
    .Field("TimeBetweenSwitch", &SearchRandomButtonInfo::TimeBetweenSwitch)
    .Field("IncreaseTimeDelta", &SearchRandomButtonInfo::IncreaseTimeDelta);

const engine::TypeRegistration ShopSubsectionBase::reflection =
    engine::TypeBuilder<ShopSubsectionBase, engine::Behaviour>()
        .Field("_sectionText", &ShopSubsectionBase::_sectionText)
        .Field("_shouldDisableGrid", &ShopSubsectionBase::_shouldDisableGrid)
        .Field("_gridLayout", &ShopSubsectionBase::_gridLayout)
        .Field("_shopElementsRoot", &ShopSubsectionBase::_shopElementsRoot)
        .Field("_rootRectTransform", &ShopSubsectionBase::_rootRectTransform)
        .Field("_customContentSizeFitter", &ShopSubsectionBase::_customContentSizeFitter);

// Lists authored fields only. The subsections and cells are left out because Create builds them at
// run time.
const engine::TypeRegistration ShopSection::reflection =
    engine::TypeBuilder<ShopSection, ShopSectionBase>()
        .Field("_shopSubsections", &ShopSection::_shopSubsections)
        .Field("_shopButtonTemplate", &ShopSection::_shopButtonTemplate)
        .Field("_shopSubsectionTemplate", &ShopSection::_shopSubsectionTemplate)
        .Field("_subsectionsRoot", &ShopSection::_subsectionsRoot)
        .Field("_finishUnlockImpact", &ShopSection::_finishUnlockImpact)
        .Field("_finishUnlockSound", &ShopSection::_finishUnlockSound)
        .Field("_defaultDeepLinkSkin", &ShopSection::_defaultDeepLinkSkin)
        .Field("_unlockRandomButtons", &ShopSection::_unlockRandomButtons);

// Naming ShopSection as the base links to its registration, so only the fields added at this level
// are listed.
const engine::TypeRegistration HorizontalShopSection::reflection =
    engine::TypeBuilder<HorizontalShopSection, ShopSection>()
        .Field("_searchRandomButtonInfo", &HorizontalShopSection::_searchRandomButtonInfo)
        .Field("_findRandomImpact", &HorizontalShopSection::_findRandomImpact)
        .Field("_findRandomSound", &HorizontalShopSection::_findRandomSound);
const engine::TypeRegistration VerticalShopSection::reflection = engine::TypeBuilder<VerticalShopSection, ShopSection>();
// This type and the next add no fields; they derive from HorizontalShopSection and so take its
// search settings.
const engine::TypeRegistration DefaultSkinShopSection::reflection = engine::TypeBuilder<DefaultSkinShopSection, HorizontalShopSection>();
const engine::TypeRegistration ExampleSkinShopSection::reflection = engine::TypeBuilder<ExampleSkinShopSection, HorizontalShopSection>();

} // namespace qv
