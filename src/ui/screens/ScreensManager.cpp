/*
 * Creates screens on demand and drives what is visible through three linked paths. A screen
 * request is stored in the pending show, the current screen is hidden, and the end of that hide
 * leads through ContinueScreenChange and CompleteScreenChange to FinishShowScreen. A popup is
 * pushed on the stack and goes straight to FinishShowScreen; HidePopup takes it off and gives back
 * the nesting it added. Block holds are combined into flags, which open and close the blocker
 * popup through that same popup path. Screen code can call back into the manager from its own show
 * or hide, so state is updated before such calls and looked up again after them.
 */
#include "ui/screens/ScreensManager.h"

#include <algorithm>

#include "core/content/ComponentUtils.h"
#include "core/singletons/DelayManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/FpsCounterScreen.h"

namespace qv {

namespace {
std::shared_ptr<ScreenBaseShowInfo> DefaultShow() { return std::make_shared<ScreenBaseShowInfo>(); }
// Each call makes a fresh object, so a caller may change its options, as LateUpdate does, without
// affecting another hide.
std::shared_ptr<ScreenBaseHideInfo> DefaultHide() { return std::make_shared<ScreenBaseHideInfo>(); }
} // namespace

ScreensManager::ScreensManager() = default;
ScreensManager::~ScreensManager() = default;

void ScreensManager::Initialize() {
    SingletonComponent<ScreensManager>::Initialize();
    _nestingListener = std::make_unique<ScreensManagerNestingListener>(this);
    _screenListener = std::make_unique<ScreensManagerScreenListener>(this);
    _canvasRect = mainCanvas ? mainCanvas->GetComponent<engine::RectTransform>() : nullptr;
    _screensNamesWithUniversalScreen.clear();
    for (ResourceAssetLink& link : screensAssetsWithUniversalScreen)
        if (!link.IsEmpty()) _screensNamesWithUniversalScreen.push_back(link.Name());
    if (universalScreenTemplate) {
        _universalScreen = InitializeScreen(universalScreenTemplate.get());
        if (_universalScreen) _universalScreen->HideScreen(nullptr);
        // The handler keeps a ref instead of a bare pointer and tests both objects when it runs,
        // because either may be gone by then.
        engine::Ref<ScreensManager> self(this);
        UniversalScreenOrder.OnValueChangedEvent.Subscribe([self](int order) {
            if (self && self->_universalScreen) self->_universalScreen->SetSortingOrder(order);
        });
    }
    // If there is no template or it yields no popup, the blocker stays empty: the flags are still
    // kept, but nothing is shown for them.
    if (uiBlockerTemplate) _uiBlocker = dynamic_cast<PopupBase*>(InitializeScreen(uiBlockerTemplate.get()));
}

// ---- creation ----

ResourceAssetLink* ScreensManager::FindLink(const std::string& name) {
    // The first link with the name wins. The result points into screensAssets, so it must not be
    // kept across a change to that vector.
    for (ResourceAssetLink& link : screensAssets)
        if (!link.IsEmpty() && link.Name() == name) return &link;
    return nullptr;
}

CanvasVisualBase* ScreensManager::InitializeScreen(CanvasVisualBase* screenTemplate) {
    if (!screenTemplate) return nullptr;
    CanvasVisualBase* screen = engine::Instantiate(screenTemplate, screensTransform.Get());
    if (!screen) return nullptr;
    screen->gameObject()->SetName(ComponentUtils::OriginalName(screen->gameObject()));
    // The name is set and the screen listed before Create runs, so a lookup by name from inside
    // Create finds this object instead of making a second one.
    _existedScreens.emplace_back(screen);
    screen->Create();
    auto hide = std::make_shared<ScreenBaseHideInfo>();
    hide->IsCreationHide = true;
    hide->ShouldHideWithAnimation = false;
    screen->HideScreen(hide);
    return screen;
}

CanvasVisualBase* ScreensManager::GetScreenByName(const std::string& name) {
    // Existing objects are searched first, by object name. Destroyed ones fail the ref test and
    // are passed over, so asking for such a screen again builds a new one from its template.
    for (const auto& existed : _existedScreens)
        if (existed && existed->gameObject()->GetName() == name) return existed.Get();
    ResourceAssetLink* link = FindLink(name);
    CanvasVisualBase* screenTemplate = link ? link->GetLoadedAssetAs<CanvasVisualBase>() : nullptr;
    if (!screenTemplate) {
        engine::Log::Error("Can't find screen " + name);
        return nullptr;
    }
    return InitializeScreen(screenTemplate);
}

CanvasVisualBase* ScreensManager::GetScreenByType(const engine::ClassRef& type) {
    if (!type.Is<CanvasVisualBase>()) {
        // The reason stays empty when the class is known but has the wrong base; the first part of
        // the message covers that case.
        const std::string reason = type.IsEmpty() ? "no class is named" : !type.Resolve() ? "the class is unknown" : "";
        engine::Log::Error((type.IsEmpty() ? std::string("(none)") : type.Name()) +
                           " must derived from CanvasVisualBase. Or:\n" + reason);
        return nullptr;
    }
    return GetScreenByName(type.Name());
}

CanvasVisualBase* ScreensManager::ResolveInstance(CanvasVisualBase* screen) {
    if (!screen) return nullptr;
    // A template (an object without a parent that the manager did not create) stands for its screen.
    const bool created = std::any_of(_existedScreens.begin(), _existedScreens.end(),
                                     [screen](const engine::Ref<CanvasVisualBase>& s) { return s.Get() == screen; });
    // An object with a parent is used as it is, even if the manager did not create it.
    if (created || screen->transform()->parent()) return screen;
    return GetScreenByName(screen->ScreenName());
}

// ---- screens ----

CanvasVisualBase* ScreensManager::ShowScreen(const engine::ClassRef& type, ShowData data, ShowCallback showCallback) {
    CanvasVisualBase* screen = GetScreenByType(type);
    // The lookup comes before any hide, so a failed one leaves the current screen up.
    if (!screen) return nullptr;
    return ShowScreenInstance(screen, std::move(data), std::move(showCallback));
}

// Records the request, then hides the current screen; the new one is shown from that hide's end,
// so it may not be visible yet on return. Example: A is current and B is requested, then C while A
// is still hiding. C takes B's place in the pending show, B's callback is unsubscribed, and when
// A's hide ends only C is shown.
CanvasVisualBase* ScreensManager::ShowScreenInstance(CanvasVisualBase* screen, ShowData data, ShowCallback showCallback) {
    screen = ResolveInstance(screen);
    if (!screen) return nullptr;
    if (_pendingShow.active) {
        // A change is under way: the newest request is the one that will be shown; the callback
        // of the one it replaces is dropped with it.
        if (_pendingShow.screen) _pendingShow.screen->OnShown.Unsubscribe(_pendingShow.callbackToken);
        _pendingShow.screen = screen;
        _pendingShow.data = std::move(data);
        _pendingShow.callbackToken = showCallback ? screen->OnShown.Subscribe(std::move(showCallback)) : 0;
        // Empty once the hide has ended, and it must stay so: HasUniversalScreen reads it as a
        // change whose hide is still running.
        if (_closingNextScreen) _closingNextScreen = screen;
        return screen;
    }
    // The whole request must be stored before HideCurrentScreen is called, because with no active
    // current screen the callback below runs at once and uses it up.
    _pendingShow.active = true;
    _pendingShow.screen = screen;
    _pendingShow.data = std::move(data);
    // Compared now, since the hide empties CurrentScreen before the change continues.
    _pendingShow.isReshow = CurrentScreen.Value().Get() == screen;
    _closingNextScreen = screen;
    _pendingShow.callbackToken = showCallback ? screen->OnShown.Subscribe(std::move(showCallback)) : 0;
    engine::Ref<ScreensManager> self(this);
    HideCurrentScreen([self] {
        if (self) self->ContinueScreenChange();
    });
    return screen;
}

void ScreensManager::ContinueScreenChange() {
    _closingNextScreen.Reset();
    // A request that arrived during the hide may name the screen that just hid.
    if (!_pendingShow.isReshow) {
        CompleteScreenChange();
        return;
    }
    engine::Ref<ScreensManager> self(this);
    // Waiting for the end of the frame keeps a screen from being shown again inside its own
    // OnHide. The pending show stays active meanwhile, so a newer request can still replace this
    // one.
    DelayManager::Instance()->ExecuteInEndOnFrame([self] {
        if (self) self->CompleteScreenChange();
    });
}

void ScreensManager::CompleteScreenChange() {
    // Taken out and reset before anything is shown, so a show request made by a listener or by the
    // screen's own show starts a new change instead of altering this one.
    PendingShow pending = std::move(_pendingShow);
    _pendingShow = PendingShow{};
    CanvasVisualBase* screen = pending.screen.Get();
    // The screen was destroyed while it waited; the change ends here with nothing shown.
    if (!screen) return;
    ShowData data = pending.data ? pending.data : DefaultShow();
    // Must come before FinishShowScreen, which treats a full screen that is not the current one as
    // already hidden again.
    SetCurrentScreen(screen);
    FinishShowScreen(screen, data);
}

// Runs the callback when the current screen's hide ends, or at once when there is no active one.
// CurrentScreen keeps its value until that end, while HideScreen clears it before the hide starts.
void ScreensManager::HideCurrentScreen(std::function<void()> callback, HideData data) {
    CanvasVisualBase* current = CurrentScreen.Value().Get();
    if (!current || !current->IsActive) {
        SetCurrentScreen(nullptr);
        if (callback) callback();
        return;
    }
    engine::Ref<ScreensManager> self(this);
    engine::Ref<CanvasVisualBase> hidden(current);
    // Only the screen this hide was for stops being current: a pending change may have made its
    // incoming screen current by the time this hide's end is heard.
    current->OnHide.Subscribe([self, hidden, callback = std::move(callback)] {
        if (!self) return;
        if (self->CurrentScreen.Value().Get() == hidden.Get()) self->SetCurrentScreen(nullptr);
        if (callback) callback();
    });
    // Already hiding (a change under way): its hide's end answers this call too.
    if (current->IsHiding()) return;
    // The subscription above has to be in place first, because a hide without animation can end
    // inside this call.
    FinishScreenHide(current, data ? data : DefaultHide());
}

void ScreensManager::HideScreen(CanvasVisualBase* screen, HideData data) {
    if (!screen) return;
    // A popup on the stack leaves it, so the stack and the nesting count stay true.
    if (auto* popup = dynamic_cast<PopupBase*>(screen); popup && FindPopup(popup) >= 0) {
        HidePopup(popup, std::move(data));
        return;
    }
    if (CurrentScreen.Value().Get() == screen) SetCurrentScreen(nullptr);
    // A popup that is not on the stack also gets here; if it is inactive, FinishScreenHide does
    // nothing.
    FinishScreenHide(screen, data ? data : DefaultHide());
}

// Last step of showing, shared by full screens and popups: initializes with the data, shows, then
// assigns the nesting index. Example: a screen with desired index 2 and one nesting popup open
// gets 3. A nesting popup opened next gets 4 and raises the count to 2.
void ScreensManager::FinishShowScreen(CanvasVisualBase* screen, const ShowData& data) {
    // Tells after Show whether the screen was destroyed during it; from then on the plain pointer
    // must not be used.
    engine::Ref<CanvasVisualBase> guard(screen);
    screen->Initialize(data);
    screen->Show();
    if (!guard) return;
    // A show callback may have hidden the screen again inside its own show; its hide has then
    // put the counters back already.
    auto* popup = dynamic_cast<PopupBase*>(screen);
    // Looked up after Show, not before: popups opened or closed inside it can shift positions on
    // the stack.
    const int slot = popup ? FindPopup(popup) : -1;
    const bool stillShown = popup ? slot >= 0 : CurrentScreen.Value().Get() == screen;
    if (stillShown) {
        int index = NestingIndex.Value();
        if (auto* full = dynamic_cast<ScreenBase*>(screen)) {
            index = full->DesiredNestingIndex() + _popupsNesting;
        } else if (popup && popup->ShouldChangeNesting()) {
            ++_popupsNesting;
            index = NestingIndex.Value() + 1;
            // Remembered per popup, so that HidePopup takes back exactly what was added here.
            _showedPopups[static_cast<size_t>(slot)].countsInNesting = true;
        }
        screen->NestingIndex = index;
        NestingIndex.SetValue(index);
        // A universal screen that is on its way out counts as absent and is shown again.
        if (HasUniversalScreen(screen) && (!_universalScreen->IsActive || _universalScreen->IsHiding())) _universalScreen->Show();
    }
    RefreshSiblingIndexes();
}

void ScreensManager::FinishScreenHide(CanvasVisualBase* screen, const HideData& data) {
    // Hiding an inactive screen changes no counter and lifts no block. The data must not be null,
    // as it is read below; callers put in the default.
    if (!screen || !screen->IsActive) return;
    if (HasUniversalScreen(screen) && _universalScreen->IsActive) _universalScreen->HideScreen(nullptr);
    screen->HideScreen(data);
    // False because full screens add nothing to the popup count; only the screen's own index is
    // reset.
    ApplyHideNesting(screen, false);
    if (data->ShouldUnBlockUiOnHide) LiftDefaultBlockOf(screen);
}

// Marks the screen as not shown with -1 and, for a counted popup, lowers the count and the shared
// index by one. Stepping down instead of restoring a saved index lets popups close in any order:
// with two open at index 4, closing either gives 3.
void ScreensManager::ApplyHideNesting(CanvasVisualBase* screen, bool countsInNesting) {
    screen->NestingIndex = -1;
    if (!countsInNesting) return;
    --_popupsNesting;
    NestingIndex.SetValue(NestingIndex.Value() - 1);
}

void ScreensManager::SetCurrentScreen(CanvasVisualBase* screen) {
    // Empty stays empty without an event; the listeners hear real changes only.
    if (CurrentScreen.Value().Get() == screen) return;
    CurrentScreen.SetValue(engine::Ref<CanvasVisualBase>(screen));
}

// ---- universal screen ----

bool ScreensManager::IsWithUniversalScreen(const std::string& name) const {
    return std::find(_screensNamesWithUniversalScreen.begin(), _screensNamesWithUniversalScreen.end(), name) !=
           _screensNamesWithUniversalScreen.end();
}

// Example: A and B both use the universal screen and B replaces A. While A hides, B is the
// closing-next screen, so the answer for A is false and the universal screen stays. That ref is
// empty again when B is shown, so B gets true.
bool ScreensManager::HasUniversalScreen(CanvasVisualBase* screen) const {
    if (!_universalScreen || !screen || !IsWithUniversalScreen(screen->gameObject()->GetName())) return false;
    // It stays up while one of its screens replaces another.
    if (_closingNextScreen && _closingNextScreen.Get() != screen && IsWithUniversalScreen(_closingNextScreen->gameObject()->GetName()))
        return false;
    return true;
}

// Without custom sorting the universal screen is placed by sibling order. With it, the order goes
// through UniversalScreenOrder, whose handler from Initialize applies it: a screen order of 20 and
// an offset of 5 give 25.
void ScreensManager::SetUniversalSortingOrder(CanvasVisualBase* screen) {
    if (!_universalScreen || !screen) return;
    if (!_universalScreen->IsCustomSorting()) {
        _universalScreen->transform()->SetAsLastSibling();
        return;
    }
    UniversalScreenOrder.SetValue(screen->SortingOrder() + screen->UniversalScreenOffset());
}

void ScreensManager::RefreshSiblingIndexes() {
    // Searched from the newest popup down. The first one that changes nesting decides alone, and
    // the current screen matters only when there is none.
    for (auto it = _showedPopups.rbegin(); it != _showedPopups.rend(); ++it) {
        PopupBase* popup = it->Popup.Get();
        if (!popup || !popup->ShouldChangeNesting()) continue;
        // For a popup that uses the universal screen, it is the universal screen that is moved,
        // not the popup.
        if (IsWithUniversalScreen(popup->ScreenName())) SetUniversalSortingOrder(popup);
        else popup->transform()->SetAsLastSibling();
        return;
    }
    CanvasVisualBase* current = CurrentScreen.Value().Get();
    // With no current screen, as in the middle of a change, the universal screen is left as it is.
    if (!current || !_universalScreen || !_universalScreen->IsActive) return;
    if (IsWithUniversalScreen(current->ScreenName())) SetUniversalSortingOrder(current);
    else _universalScreen->HideScreen(nullptr);
}

// ---- popups ----

int ScreensManager::FindPopup(const CanvasVisualBase* popup) const {
    // Returns the position on the stack or -1. The position holds only until the stack changes.
    if (!popup) return -1;
    for (size_t i = 0; i < _showedPopups.size(); ++i)
        if (_showedPopups[i].Transform.Get() == popup->transform()) return static_cast<int>(i);
    return -1;
}

PopupBase* ScreensManager::ShowPopup(const engine::ClassRef& type, ShowData data, ShowCallback showCallback) {
    auto* popup = dynamic_cast<PopupBase*>(GetScreenByType(type));
    if (!popup) return nullptr;
    return ShowPopupInstance(popup, std::move(data), std::move(showCallback));
}

PopupBase* ScreensManager::ShowPopupInstance(PopupBase* popup, ShowData data, ShowCallback showCallback) {
    popup = dynamic_cast<PopupBase*>(ResolveInstance(popup));
    if (!popup) return nullptr;
    if (!data) data = DefaultShow();
    // An open popup only comes to the front. Its data is not applied again and the callback is not
    // subscribed, and it is not counted twice in the nesting.
    if (FindPopup(popup) >= 0) {
        popup->transform()->SetAsLastSibling();
        return popup;
    }
    // Raises the popup above the highest order that is at or over its own, looking at the current
    // screen and the open popups that can be covered. Example: own order 10, screen at 10, popup
    // at 20: the best is 20, and the default step of 10 gives 30. If everything is below 10, it
    // keeps 10.
    if (popup->IsCustomSorting() && popup->CanBeCovered()) {
        const int own = popup->SortingOrder();
        std::optional<int> best;
        CanvasVisualBase* current = CurrentScreen.Value().Get();
        if (current && current->IsCustomSorting() && current->SortingOrder() >= own) best = current->SortingOrder();
        for (const ShowedPopupInfo& entry : _showedPopups) {
            PopupBase* other = entry.Popup.Get();
            if (!other || !other->CanBeCovered() || !other->IsCustomSorting()) continue;
            const int order = other->SortingOrder();
            if (order >= own && (!best || order >= *best)) best = order;
        }
        if (best) popup->SetSortingOrder(*best + _popupsOrderStep);
    }
    // Pushed before the show, so FinishShowScreen can find its slot and a close from inside the
    // show finds it on the stack. It starts uncounted until the nesting is really raised.
    _showedPopups.push_back({engine::Ref<engine::Transform>(popup->transform()), engine::Ref<PopupBase>(popup), false});
    popup->transform()->SetAsLastSibling();
    if (showCallback) popup->OnShown.Subscribe(std::move(showCallback));
    FinishShowScreen(popup, data);
    return popup;
}

// Takes an open popup off the stack, hides it and undoes its nesting; a popup that is not open is
// ignored.
void ScreensManager::HidePopup(PopupBase* popup, HideData data) {
    const int slot = FindPopup(popup);
    if (slot < 0) return;
    if (!data) data = DefaultHide();
    // Read before the erase, which removes the entry it is stored in.
    const bool counted = _showedPopups[static_cast<size_t>(slot)].countsInNesting;
    // Off the stack before the hide runs, so a second HidePopup from inside that hide finds no
    // slot and returns.
    _showedPopups.erase(_showedPopups.begin() + slot);
    popup->HideScreen(data);
    ApplyHideNesting(popup, counted);
    if (data->ShouldUnBlockUiOnHide) LiftDefaultBlockOf(popup);
    RefreshSiblingIndexes();
    if (_showedPopups.empty() && _closeAllPopupsTask) {
        // Copied out and cleared before it is started, so code that continues from it can open
        // popups and get a new task from AwaitClosePopups.
        engine::Task<void> task = *_closeAllPopupsTask;
        _closeAllPopupsTask.reset();
        task.Start();
    }
}

engine::Task<void> ScreensManager::AwaitClosePopups() {
    if (_showedPopups.empty()) return engine::Task<void>::CompletedTask();
    // The task has no body and serves as a signal that HidePopup starts. The blocker is on the
    // same stack, so it has to close too.
    if (!_closeAllPopupsTask) _closeAllPopupsTask = engine::Task<void>::CreateUnstarted(nullptr);
    return *_closeAllPopupsTask;
}

// ---- blocking ----

ScreensManager::BlockToken ScreensManager::BlockUi(ScreenBlockType type, CanvasVisualBase* owner) {
    if (type == ScreenBlockType::None) return 0;
    // Tokens count up from 1, which leaves 0 for no hold. The last field tells a hold taken
    // without an owner from one whose owner was destroyed, as the ref is empty in both cases.
    _blockHolds.push_back({++_lastBlockToken, type, engine::Ref<CanvasVisualBase>(owner), owner != nullptr});
    ApplyBlockHolds();
    return _lastBlockToken;
}

void ScreensManager::UnBlockUi(BlockToken token) {
    if (token == 0) return;
    const auto before = _blockHolds.size();
    _blockHolds.erase(std::remove_if(_blockHolds.begin(), _blockHolds.end(), [token](const BlockHold& h) { return h.token == token; }),
                      _blockHolds.end());
    // An unknown or already lifted token removes nothing, so the flags are not computed again.
    if (_blockHolds.size() != before) ApplyBlockHolds();
}

void ScreensManager::UnBlockUi(ScreenBlockType type) {
    // Holds lose only the given flags: one with Default and Ad (33) keeps Default (1) after Ad is
    // lifted. Those left with none are removed.
    for (BlockHold& hold : _blockHolds) hold.type = hold.type & ~type;
    _blockHolds.erase(std::remove_if(_blockHolds.begin(), _blockHolds.end(),
                                     [](const BlockHold& h) { return h.type == ScreenBlockType::None; }),
                      _blockHolds.end());
    ApplyBlockHolds();
}

// Strips Default from the holds this screen owns. Its other flags stay, so Default with Custom1
// (3) becomes Custom1 (2), and holds of other owners are untouched.
void ScreensManager::LiftDefaultBlockOf(CanvasVisualBase* screen) {
    if (!screen) return;
    bool lifted = false;
    for (BlockHold& hold : _blockHolds)
        if (hold.ownedByScreen && hold.owner.Get() == screen && HasAny(hold.type, ScreenBlockType::Default)) {
            hold.type = hold.type & ~ScreenBlockType::Default;
            lifted = true;
        }
    if (!lifted) return;
    _blockHolds.erase(std::remove_if(_blockHolds.begin(), _blockHolds.end(),
                                     [](const BlockHold& h) { return h.type == ScreenBlockType::None; }),
                      _blockHolds.end());
    ApplyBlockHolds();
}

void ScreensManager::ApplyBlockHolds() {
    // A screen that took a block and is gone can no longer lift it.
    _blockHolds.erase(std::remove_if(_blockHolds.begin(), _blockHolds.end(),
                                     [](const BlockHold& h) { return h.ownedByScreen && !h.owner; }),
                      _blockHolds.end());
    // The blocker opens only on the step from no flags to some. Taking Default and then Ad moves
    // the flags from 1 to 33, and the second step does not show it again.
    const bool wasEmpty = _currentBlockType == ScreenBlockType::None;
    ScreenBlockType flags = ScreenBlockType::None;
    for (const BlockHold& hold : _blockHolds) flags = flags | hold.type;
    // Stored before the blocker is shown or hidden, so code that runs during that already reads
    // the new flags.
    _currentBlockType = flags;
    if (!_uiBlocker) return;
    if (wasEmpty && flags != ScreenBlockType::None) ShowPopupInstance(_uiBlocker.Get(), nullptr, nullptr);
    else if (flags == ScreenBlockType::None && FindPopup(_uiBlocker.Get()) >= 0) HidePopup(_uiBlocker.Get(), nullptr);
}

void ScreensManager::LateUpdate() {
    // Holds of destroyed screens go; the flags and the blocker agree at the end of every frame,
    // whatever closed or opened it.
    if (std::any_of(_blockHolds.begin(), _blockHolds.end(), [](const BlockHold& h) { return h.ownedByScreen && !h.owner; }))
        ApplyBlockHolds();
    if (!_uiBlocker) return;
    const bool wanted = _currentBlockType != ScreenBlockType::None;
    const bool open = FindPopup(_uiBlocker.Get()) >= 0;
    if (wanted && !open) {
        ShowPopupInstance(_uiBlocker.Get(), nullptr, nullptr);
    } else if (!wanted && open) {
        auto hide = DefaultHide();
        // This hide only brings the popup in line with the flags, so it must not lift holds
        // itself.
        hide->ShouldUnBlockUiOnHide = false;
        HidePopup(_uiBlocker.Get(), hide);
    }
}

// ---- input, visibility, frame rate, preloading ----

void ScreensManager::SetActiveEventSystem(bool isActive) {
    // Independent of the block flags: switching one does not change the other.
    if (eventSystem) eventSystem->gameObject()->SetActive(isActive);
}

void ScreensManager::SetIsUiActive(bool isActive) {
    _isUiActive = isActive;
    // Only the alpha changes, so the screens stay active and keep their state. The flag is set
    // first, so handlers of the event read the new value.
    if (mainCanvasGroup) mainCanvasGroup->alpha = isActive ? 1.0f : 0.0f;
    OnUiActivityChanged.Invoke(isActive);
}

void ScreensManager::SetIsFpsCounterAvailable(bool isAvailable) {
    if (fpsCounterAsset.IsEmpty()) return;
    // The counter screen is built and shown on the first call, even if that call turns it off;
    // later calls only switch it. It becomes neither the current screen nor a stacked popup, so
    // nesting ignores it.
    if (!_fpsCounterScreen) {
        auto* screenTemplate = fpsCounterAsset.GetLoadedAssetAs<FpsCounterScreen>();
        if (!screenTemplate) {
            engine::Log::Error("Can't find screen " + fpsCounterAsset.Name());
            return;
        }
        _fpsCounterScreen = dynamic_cast<FpsCounterScreen*>(InitializeScreen(screenTemplate));
        if (!_fpsCounterScreen) return;
        _fpsCounterScreen->Show();
    }
    _fpsCounterScreen->SwitchActivity(isAvailable);
}

void ScreensManager::LoadAllScreensAsync() { StartRoutine(LoadAllScreensAsyncRoutine()); }

// Loads the links one after another, creating each screen half a second after its load and waiting
// another half second before the next. Ten links therefore take at least about ten seconds.
engine::Routine ScreensManager::LoadAllScreensAsyncRoutine() {
    const size_t count = screensAssets.size();
    // Links added during the run are not loaded, and the second test ends the loop if the list has
    // become shorter.
    for (size_t i = 0; i < count && i < screensAssets.size(); ++i) {
        auto finished = std::make_shared<bool>(false);
        // The load callback keeps this pointer, so screensAssets must not be resized while a load
        // is under way.
        ResourceAssetLink* link = &screensAssets[i];
        engine::Ref<ScreensManager> self(this);
        const std::string name = link->Name();
        link->LoadAsync([self, link, name, finished] {
            if (!self) return;
            CanvasVisualBase* screenTemplate = link->GetLoadedAssetAs<CanvasVisualBase>();
            DelayManager::Instance()->ExecuteInTime(0.5f, [self, screenTemplate, name, finished] {
                if (!self) return;
                // Checked after the delay, because the screen may have been created on request in
                // the meantime.
                const bool exists = std::any_of(self->_existedScreens.begin(), self->_existedScreens.end(),
                                                [&](const engine::Ref<CanvasVisualBase>& s) { return s && s->ScreenName() == name; });
                if (screenTemplate && !exists) self->InitializeScreen(screenTemplate);
                // Reached even when there is no template or the screen already exists, so one such
                // link does not hold up the rest.
                DelayManager::Instance()->ExecuteInTime(0.5f, [finished] { *finished = true; });
            });
        });
        // Named first: a temporary inside the yield expression is destroyed twice by this compiler.
        auto wait = std::make_shared<engine::WaitUntil>([finished] { return *finished; });
        co_yield wait;
    }
}

// Registers the editor data only; run-time state such as the popup stack and the block holds is
// left out.
const engine::TypeRegistration ScreensManager::reflection =
    engine::TypeBuilder<ScreensManager, engine::Behaviour>()
        .Field("universalScreenTemplate", &ScreensManager::universalScreenTemplate)
        .Field("uiBlockerTemplate", &ScreensManager::uiBlockerTemplate)
        .Field("_popupsOrderStep", &ScreensManager::_popupsOrderStep)
        .Field("fpsCounterAsset", &ScreensManager::fpsCounterAsset)
        .Field("screensAssets", &ScreensManager::screensAssets)
        .Field("screensAssetsWithUniversalScreen", &ScreensManager::screensAssetsWithUniversalScreen)
        .Field("screensTransform", &ScreensManager::screensTransform)
        .Field("guiCamera", &ScreensManager::guiCamera)
        .Field("mainCanvas", &ScreensManager::mainCanvas)
        .Field("mainCanvasGroup", &ScreensManager::mainCanvasGroup)
        .Field("eventSystem", &ScreensManager::eventSystem);

} // namespace qv
