/*
 * Runs the shop screen: it shows one section at a time, moves between sections and passes their
 * events on. Show subscribes to the sections and selects one; the section's selected event then
 * makes it current and hands the move to a change strategy, instant or scrolling. The previous
 * section is only partly switched off until FinishChangeSection runs. Hide and OnDestroy drop
 * these subscriptions and cancel a running move. The tab button near the end is a separate
 * component that raises a click event and switches its own look.
 */
#include "economy/shop/screen/HorizontalShopScreen.h"

#include "core/math/collections/ListUtills.h"
#include "core/singletons/DelayManager.h"
#include "core/state/GameStateManager.h"
#include "economy/shop/cells/ShopButtonBase.h"
#include "economy/shop/screen/SelectionButtonBase.h"
#include "economy/shop/sections/ShopSection.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextUniversal.h"

namespace qv {

// --- section change strategies ---

void ShopSectionChangeImpl::Dispose() {
    // With the callback gone, a later InvokeFinish does nothing, so a disposed change does not
    // report its end.
    _changeCallback = nullptr;
    _targetSection = nullptr;
}

void ShopSectionChangeImpl::StartChange(ShopSectionBase*, bool) { InvokeFinish(); }

void ShopSectionChangeImpl::InvokeFinish() {
    // The callback leaves the member before it is called, so it runs at most once, and a
    // ChangeSection started from inside it keeps its own callback. If the target section is gone,
    // the callback is dropped without a call.
    auto callback = std::move(_changeCallback);
    _changeCallback = nullptr;
    if (ShopSectionBase* target = _targetSection.Get(); target && callback) callback(target);
}

void ShopSectionChangeImpl::ChangeSection(ShopSectionBase* section, std::function<void(ShopSectionBase*)> callback, bool isForce) {
    // Both members must be set before StartChange, since an instant strategy calls InvokeFinish
    // from inside it.
    _changeCallback = std::move(callback);
    _targetSection = section;
    StartChange(section, isForce);
}

void DummyShopSectionChangeImpl::StartChange(ShopSectionBase*, bool) { InvokeFinish(); }

// Lays the sections out side by side, each as large as the root, on a strip wide enough for the
// whole list. It needs both rectangles and the screen, and otherwise leaves the layout as it is.
void ScrollShopSectionChangeImpl::Create(ShopScreenBase* screen) {
    ShopSectionChangeImpl::Create(screen);
    engine::RectTransform* root = _rootRect.Get();
    engine::RectTransform* strip = _scrollRoot.Get();
    if (!root || !strip || !screen) return;
    const engine::Rect area = root->rect();
    const float w = area.width, h = area.height;
    const auto& sections = screen->Sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        ShopSectionBase* section = sections[i].Get();
        auto* rect = section ? dynamic_cast<engine::RectTransform*>(section->transform()) : nullptr;
        if (!rect) continue;
        // The offset uses the list index, so a skipped entry keeps its slot and the others do not
        // shift. With a width of 1000, three sections get 0, 1000 and 2000.
        rect->SetAnchoredPosition(engine::Vector2(w * static_cast<float>(i), rect->anchoredPosition().y));
        rect->SetSizeDelta(engine::Vector2(w, h));
    }
    const float n = static_cast<float>(sections.size());
    strip->SetSizeDelta(engine::Vector2(n * w, h));
    // Half the strip's width added to the root's left edge gives the middle of a strip that starts
    // at that edge. For three sections and a root rectangle with x = -500 and width 1000, that is
    // -500 + 1500 = 1000.
    strip->SetAnchoredPosition(engine::Vector2(area.x + n * w / 2, 0));
}

void ScrollShopSectionChangeImpl::StartChange(ShopSectionBase* section, bool isForce) {
    // A scroll still running is stopped first, otherwise two tweens would move the strip at once.
    // The new one starts from wherever the strip stands.
    _scrollTween.Kill();
    _scrollTween = {};
    engine::RectTransform* strip = _scrollRoot.Get();
    if (!strip || !section) {
        InvokeFinish();
        return;
    }
    // The strip moves opposite to the section's own offset: a section at local x 1000 needs the
    // strip at -1000.
    const float target = -section->transform()->localPosition().x;
    if (isForce) {
        // A forced change jumps and reports no end: the previous section stays on until the next
        // change finishes it.
        strip->SetAnchoredPosition(engine::Vector2(target, strip->anchoredPosition().y));
        return;
    }
    engine::Ref<engine::RectTransform> moved(strip);
    const float from = strip->anchoredPosition().x;
    _scrollTween = engine::Tweens::ToProgress(
                       [moved, from, target](float t) {
                           // The strip is looked up on each step because it may be destroyed
                           // during the scroll. Going from 1000 to 0, t = 0.25 gives 1000 + (0 -
                           // 1000) * 0.25 = 750.
                           if (engine::RectTransform* r = moved.Get())
                               r->SetAnchoredPosition(engine::Vector2(from + (target - from) * t, r->anchoredPosition().y));
                       },
                       _focusInfo.Duration)
                       .SetEase(_focusInfo.Curve)
                       .SetUpdate(true)
                       .SetLink(strip)
                       .OnComplete([this] {
                           // The handle is emptied before the end is reported, because the
                           // callback may start another scroll and store its tween here.
                           _scrollTween = {};
                           InvokeFinish();
                       });
}

void ScrollShopSectionChangeImpl::Dispose() {
    ShopSectionChangeImpl::Dispose();
    _scrollTween.Kill();
    _scrollTween = {};
}

// --- the screen ---

void ShopScreenBase::Create() {
    ScreenBase::Create();
    // The list is copied so that the delayed call does not need the screen. The layout groups stay
    // enabled until the end of this frame.
    std::vector<engine::Ref<engine::LayoutGroup>> layouts = _disabledLayouts;
    DelayManager::Instance()->ExecuteInEndOnFrame([layouts] {
        for (const auto& layout : layouts)
            if (layout) layout->SetEnabled(false);
    });
    engine::Ref<ShopScreenBase> self(this);
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        ShopSectionBase* section = _sections[i].Get();
        if (!section) continue;
        // Index equals the position in _sections even after empty entries; the selected handler
        // relies on this when it copies it to _currentSectionIndex.
        section->Index = static_cast<int>(i);
        // Made once and not undone by Hide, so refreshes are passed on while the screen is hidden
        // too.
        section->OnSectionRefresh.Subscribe([self] {
            if (self) self->OnOnSectionRefresh();
        });
    }
    if (!_sectionChangeImpl) _sectionChangeImpl = std::make_shared<DummyShopSectionChangeImpl>();
    _sectionChangeImpl->Create(this);
}

void ShopScreenBase::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    ScreenBase::Initialize(data);
    // A negative index means that no section is remembered yet. Later openings keep the one Hide
    // stored.
    if (_openSectionIndex < 0) _openSectionIndex = _startSectionIndex;
    // An index in the show info wins over the remembered one. With three sections, 7 becomes 2 and
    // -1 becomes 0. An empty list is excluded because its upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (auto* info = dynamic_cast<IShopScreenShowInfo*>(data.get()); info && !_sections.empty())
        _openSectionIndex = std::clamp(info->OpenSectionIndex(), 0, static_cast<int>(_sections.size()) - 1);
}

void ShopScreenBase::Show() {
    if (!BeginShow()) return;
    if (_sectionChangeImpl) _sectionChangeImpl->Initialize();
    // Without a current section, the selection below is not mistaken for a repeat of the last one,
    // and it counts as forced.
    _currentSection = nullptr;
    // Prevents a second set of subscriptions if Show runs again without Hide.
    UnsubscribeSections();
    engine::Ref<ShopScreenBase> self(this);
    for (const auto& ref : _sections) {
        ShopSectionBase* section = ref.Get();
        if (!section) continue;
        SectionTokens tokens;
        tokens.section = section;
        tokens.play = section->OnPlayEvent.Subscribe([self] {
            if (self) self->CloseShop();
        });
        tokens.selected = section->OnSectionSelectedEvent.Subscribe([self](ShopSectionBase* selected) {
            if (self) self->ShopSectionOnOnSectionSelectedEvent(selected);
        });
        tokens.finish = section->OnItemFinishUnlock.Subscribe([self] {
            if (self) self->SectionOnOnItemFinishUnlock();
        });
        tokens.cellSelected = section->OnSectionButtonSelected.Subscribe([self](ShopButtonBase* cell) {
            if (self) self->SectionOnOnSectionButtonSelected(cell);
        });
        tokens.use = section->OnSectionButtonUseSkin.Subscribe([self](ShopButtonBase* cell) {
            if (self) self->OnSectionButtonUseSkin.Invoke(cell);
        });
        _sectionTokens.push_back(tokens);
        // The listed sections start switched off; the selection below turns on the chosen one.
        section->SwitchSectionActivity(false, true, true);
    }
    int index = StartSectionIndex();
    // An override of zero or more serves one opening only and is then reset.
    if (OverrideOpenSectionIndex >= 0) {
        index = OverrideOpenSectionIndex;
        OverrideOpenSectionIndex = -1;
    }
    // Has to follow the subscriptions, because the section becomes current through its selected
    // event.
    SelectSection(index, false);
    UnwireButtons();
    // Each button is stored with its token, so UnwireButtons unsubscribes from the very button
    // used here even if the field changes later.
    auto wire = [&](engine::Button* button, void (ShopScreenBase::*action)()) {
        if (!button) return;
        _buttonTokens.emplace_back(button, button->onClick.Subscribe([self, action] {
            if (self) (self.Get()->*action)();
        }));
    };
    wire(_closeButton.Get(), &ShopScreenBase::CloseShop);
    wire(_switchSectionRight.Get(), &ShopScreenBase::SwitchSectionRight);
    wire(_switchSectionLeft.Get(), &ShopScreenBase::SwitchSectionLeft);
    // Arrows with a single section would lead nowhere.
    for (engine::Button* arrow : {_switchSectionRight.Get(), _switchSectionLeft.Get()})
        if (arrow) arrow->gameObject()->SetActive(_sections.size() > 1);
}

void ShopScreenBase::Hide() {
    ScreenBase::Hide();
    // Cancels a scroll in progress without running its finish callback.
    if (_sectionChangeImpl) _sectionChangeImpl->Dispose();
    _openSectionIndex = _currentSectionIndex;
    UnsubscribeSections();
    UnwireButtons();
}

void ShopScreenBase::OnDestroy() {
    UnsubscribeSections();
    UnwireButtons();
    if (_sectionChangeImpl) _sectionChangeImpl->Dispose();
    ScreenBase::OnDestroy();
}

// A token belongs to the event that issued it, so the pairs here must match those made in Show. A
// destroyed section is skipped, and the list is emptied either way.
void ShopScreenBase::UnsubscribeSections() {
    for (SectionTokens& tokens : _sectionTokens) {
        ShopSectionBase* section = tokens.section.Get();
        if (!section) continue;
        section->OnPlayEvent.Unsubscribe(tokens.play);
        section->OnSectionSelectedEvent.Unsubscribe(tokens.selected);
        section->OnItemFinishUnlock.Unsubscribe(tokens.finish);
        section->OnSectionButtonSelected.Unsubscribe(tokens.cellSelected);
        section->OnSectionButtonUseSkin.Unsubscribe(tokens.use);
    }
    _sectionTokens.clear();
}

void ShopScreenBase::UnwireButtons() {
    for (auto& [button, token] : _buttonTokens)
        if (button) button->onClick.Unsubscribe(token);
    _buttonTokens.clear();
}

bool ShopScreenBase::CanNotify() const {
    for (const auto& section : _sections)
        if (section && section->CanNotify()) return true;
    return false;
}

// The section's event carries no animation flag, so isAnimate waits in _animateChange for the
// handler to read. It returns to true afterwards, so a selection that begins in a section itself
// is animated.
void ShopScreenBase::SelectSection(int index, bool isAnimate) {
    if (_sections.empty()) return;
    _animateChange = isAnimate;
    _currentSectionIndex = ListUtills::ClampIndexCircle(_sections, index);
    engine::Ref<ShopScreenBase> self(this);
    if (ShopSectionBase* section = _sections[static_cast<std::size_t>(_currentSectionIndex)].Get()) section->SelectSection();
    // Handlers of the selection may destroy the screen, so the member is written only if the
    // screen still exists.
    if (self) _animateChange = true;
}

void ShopScreenBase::ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section) {
    if (!section || section == _currentSection.Get()) return;
    const bool isForce = !_currentSection || !_animateChange;
    // Must come before the new section is switched on. Going from section 0 to 1 and back to 0
    // during the scroll, _prevSection is still 0: it is switched off here and on again below. In
    // the reverse order the section just chosen would end up off.
    if (_prevSection) FinishChangeSection(_prevSection.Get());
    _prevSection = _currentSection;
    if (ShopSectionBase* previous = _prevSection.Get()) previous->SwitchPartialSectionActivity(false, false);
    _currentSection = section;
    // Needed when the event comes from the section itself and SelectSection has not set the index.
    _currentSectionIndex = section->Index;
    section->SwitchSectionActivity(true, true, isForce);
    if (!_sectionChangeImpl) return;
    engine::Ref<ShopScreenBase> self(this);
    _sectionChangeImpl->ChangeSection(
        section,
        [self](ShopSectionBase* target) {
            if (self) self->FinishChangeSection(target);
        },
        isForce);
}

// The argument is not used: the section to switch off is _prevSection and the one announced is
// _currentSection. With no previous section only the event is raised.
void ShopScreenBase::FinishChangeSection(ShopSectionBase*) {
    if (ShopSectionBase* previous = _prevSection.Get()) previous->SwitchSectionActivity(false, false, false);
    _prevSection = nullptr;
    OnSectionChanged.Invoke(_currentSection.Get());
}

void ShopScreenBase::RefreshCurrentSection() {
    if (ShopSectionBase* section = _currentSection.Get()) section->RefreshSection();
}

void ShopScreenBase::OnOnSectionRefresh() {
    const int frame = engine::Time::frameCount();
    // The first refresh of a frame is passed on at once. If three arrive in one frame, the second
    // schedules a call for the end of the frame and the third is covered by it, so listeners are
    // told twice.
    if (_lastRefreshFrame != frame) {
        _lastRefreshFrame = frame;
        OnSectionRefresh.Invoke();
        return;
    }
    // Later refreshes of the same frame are told once at its end, so a badge is never stale.
    if (_refreshDeferred) return;
    _refreshDeferred = true;
    engine::Ref<ShopScreenBase> self(this);
    DelayManager::Instance()->ExecuteInEndOnFrame([self] {
        if (!self) return;
        // Cleared before the event, so that a refresh raised by a listener can schedule a new
        // call.
        self->_refreshDeferred = false;
        self->OnSectionRefresh.Invoke();
    });
}

// Compares only each section's first skin type and takes the first match, so it works without
// looking at the cells. No match gives -1 and a null section.
int ShopScreenBase::GetSectionIndexForType(const ISkinReward& skin, ShopSectionBase** found) const {
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        ShopSectionBase* section = _sections[i].Get();
        if (section && section->FirstSkinType() == skin.SkinType()) {
            if (found) *found = section;
            return static_cast<int>(i);
        }
    }
    if (found) *found = nullptr;
    return -1;
}

// Searches the created cells for this very skin object, by address. An equal copy, or a skin
// without a cell yet, gives -1 and null results.
int ShopScreenBase::GetSectionIndex(const ISkinReward& skin, ShopSectionBase** found, ShopButtonBase** cell) const {
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        ShopSectionBase* section = _sections[i].Get();
        if (!section) continue;
        for (const auto& button : section->CreatedButtons()) {
            if (!button || button->Skin().get() != &skin) continue;
            if (found) *found = section;
            if (cell) *cell = button.Get();
            return static_cast<int>(i);
        }
    }
    if (found) *found = nullptr;
    if (cell) *cell = nullptr;
    return -1;
}

// Only changes the game state and does not hide the screen itself. A second press after the state
// has left Shop does nothing.
void ShopScreenBase::CloseShop() {
    GameStateManager* states = GameStateManager::HasInstance() ? GameStateManager::Instance() : nullptr;
    if (states && states->GetGameState() == GameState::Shop) states->SetGameState(GameState::Menu);
}

void HorizontalShopScreen::ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section) {
    // Taken before the base call, which makes the section current; afterwards the comparison could
    // no longer tell a repeat from a change.
    const bool wasCurrent = section == _currentSection.Get();
    engine::Ref<HorizontalShopScreen> self(this);
    ShopScreenBase::ShopSectionOnOnSectionSelectedEvent(section);
    if (!self || wasCurrent || !section) return;
    if (TextUniversal* header = _currentSectionHeader.Get()) header->SetText(section->FirstSubsectionName(), true);
}

// --- tab button ---

void SelectionButtonBase::Setup() { _dynamic.Create(); }

// Dispose comes first, so repeated Init calls leave one click subscription.
void SelectionButtonBase::Init() {
    Dispose();
    engine::Button* button = _selectSectionButton.Get();
    if (!button) return;
    engine::Ref<SelectionButtonBase> self(this);
    _listened = button;
    _clickToken = button->onClick.Subscribe([self] {
        if (self) self->OnSectionButtonClicked.Invoke();
    });
}

void SelectionButtonBase::Dispose() {
    if (_dynamic.IsValid()) _dynamic.Hide(nullptr, false);
    // Uses the button remembered by Init, which may differ from _selectSectionButton by now.
    if (engine::Button* button = _listened.Get()) button->onClick.Unsubscribe(_clickToken);
    _listened = nullptr;
    _clickToken = 0;
}

void SelectionButtonBase::SwitchActivity(bool isActive, bool isForce) {
    if (isActive) {
        if (_dynamic.IsValid()) _dynamic.Show(nullptr, isForce);
        if (_shouldChangeSibling) {
            engine::Ref<SelectionButtonBase> self(this);
            // The move to last sibling waits for the end of the frame, and the button may be
            // destroyed by then.
            DelayManager::Instance()->ExecuteInEndOnFrame([self] {
                if (self) self->transform()->SetAsLastSibling();
            });
        }
    } else if (_dynamic.IsValid()) {
        _dynamic.Hide(nullptr, isForce);
    }
    if (_switchable) _switchable->SwitchActivity(isActive);
}

void SelectionButtonBase::SwitchAttentionMarkerActivity(bool isActive) {
    if (_switchableAttentionMarker) _switchableAttentionMarker->SwitchActivity(isActive);
}

// --- reflection ---

QV_REFLECT_RECORD(ShopSectionChangeImpl);
QV_REFLECT_TYPE(DummyShopSectionChangeImpl, ShopSectionChangeImpl);
// Registered under the base strategy, like the instant one, so the screen's _sectionChangeImpl can
// hold either. The running tween is not registered.
QV_REFLECT_TYPE(ScrollShopSectionChangeImpl, ShopSectionChangeImpl)
    .Field("_scrollRoot", &ScrollShopSectionChangeImpl::_scrollRoot)
    .Field("_rootRect", &ScrollShopSectionChangeImpl::_rootRect)
    .Field("_focusInfo", &ScrollShopSectionChangeImpl::_focusInfo);

// Only authored fields are listed; the current section, the tokens and the refresh flags are built
// at run time. An unset _sectionChangeImpl is replaced in Create.
const engine::TypeRegistration ShopScreenBase::reflection =
    engine::TypeBuilder<ShopScreenBase, ScreenBase>()
        .Field("_sections", &ShopScreenBase::_sections)
        .Field("_startSectionIndex", &ShopScreenBase::_startSectionIndex)
        .Field("_switchSectionRight", &ShopScreenBase::_switchSectionRight)
        .Field("_switchSectionLeft", &ShopScreenBase::_switchSectionLeft)
        .Field("_closeButton", &ShopScreenBase::_closeButton)
        .Field("_disabledLayouts", &ShopScreenBase::_disabledLayouts)
        .Field("_sectionChangeImpl", &ShopScreenBase::_sectionChangeImpl);
const engine::TypeRegistration HorizontalShopScreen::reflection =
    engine::TypeBuilder<HorizontalShopScreen, ShopScreenBase>().Field("_currentSectionHeader", &HorizontalShopScreen::_currentSectionHeader);
const engine::TypeRegistration VerticalShopScreen::reflection = engine::TypeBuilder<VerticalShopScreen, ShopScreenBase>();

// _listened and _clickToken are absent because Init sets them.
const engine::TypeRegistration SelectionButtonBase::reflection =
    engine::TypeBuilder<SelectionButtonBase, engine::Behaviour>()
        .Field("_selectSectionButton", &SelectionButtonBase::_selectSectionButton)
        .Field("_switchable", &SelectionButtonBase::_switchable)
        .Field("_switchableAttentionMarker", &SelectionButtonBase::_switchableAttentionMarker)
        .Field("_dynamic", &SelectionButtonBase::_dynamic)
        .Field("_shouldChangeSibling", &SelectionButtonBase::_shouldChangeSibling);
const engine::TypeRegistration SelectShopSectionButton::reflection = engine::TypeBuilder<SelectShopSectionButton, SelectionButtonBase>();

} // namespace qv
