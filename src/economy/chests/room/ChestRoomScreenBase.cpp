/*
 * Connects the room's popup to ChestRoomManager: presses go to the manager, and the chests, keys
 * and buttons change in answer to its events. Show enters the room; a press is remembered, the
 * manager opens a slot, and the reward comes back through ChestOpened to the remembered chest. A
 * used-up set brings the video offer, or the plain continue when no set is left. CloseChestRoom
 * reports that the player leaves, while the room itself is finished in InvokeHideCallback.
 */
#include "economy/chests/room/ChestRoomScreenBase.h"

#include "economy/chests/room/ChestRoomElementBase.h"
#include "economy/chests/room/ChestRoomManager.h"
#include "economy/chests/room/ChestRoomSettings.h"
#include "economy/rewards/RewardSO.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/TextFormatValue.h"
#include "ui/controls/DelayedShowUiElement.h"
#include "ui/screens/ScreensManager.h"
#include "ui/widgets/ElementsCreator.h"

namespace qv {

// Null covers too few keys, an unknown name and a screen that is not a chest room popup; only the
// last two are logged.
ChestRoomScreenBase* ChestRoomScreenBase::TryShowNamed(const std::string& screenName) {
    // The keys are checked before the popup shows: its show enters the room.
    if (!ChestRoomManager::Instance()->CanShowScreen()) return nullptr;
    auto* popup = dynamic_cast<ChestRoomScreenBase*>(ScreensManager::Instance()->GetScreenByName(screenName));
    if (!popup) {
        engine::Log::Error("ChestRoomScreenBase: no chest room popup named " + screenName);
        return nullptr;
    }
    return dynamic_cast<ChestRoomScreenBase*>(ScreensManager::Instance()->ShowPopupInstance(popup, nullptr, nullptr));
}

void ChestRoomScreenBase::Create() {
    PopupBase::Create();
    // The callbacks hold this reference and test it before use, because the manager and the
    // buttons may still raise events once the popup is gone.
    engine::Ref<ChestRoomScreenBase> self(this);
    for (const auto& ref : _chestRoomElements)
        if (ChestRoomElementBase* element = ref.Get())
            element->OnButtonDownEvent.Subscribe([self](ChestRoomElementBase* pressed) {
                if (self) self->ElementButtonDown(pressed);
            });
    const auto wire = [&](const engine::Ref<engine::Button>& ref, void (ChestRoomScreenBase::*action)()) {
        if (engine::Button* button = ref.Get())
            _buttonTokens.push_back({ref, button->onClick.Subscribe([self, action] {
                                         if (self) (self.Get()->*action)();
                                     })});
    };
    wire(_continueButton, &ChestRoomScreenBase::CloseChestRoom);
    wire(_noThanksButton, &ChestRoomScreenBase::CloseChestRoom);
    wire(_rewardedKeysButton, &ChestRoomScreenBase::RewardedKeysClick);
    ChestRoomManager* manager = ChestRoomManager::Instance();
    // The order matters: Unsubscribe matches these tokens to their events by position, 0 to 3. The
    // manager is shared by all room popups, so each handler also checks IsActive and a popup that
    // is not up ignores another's room.
    _managerTokens = {manager->OnOpenSlotEvent.Subscribe([self](std::shared_ptr<RewardSO> reward) {
                          if (self && self->IsActive) self->ChestOpened(std::move(reward));
                      }),
                      manager->OnAddSlotsEvent.Subscribe([self] {
                          if (self && self->IsActive) self->SlotsAdded();
                      }),
                      manager->OnBaseSlotsIsOver.Subscribe([self] {
                          if (self && self->IsActive) self->BaseSlotsIsOver();
                      }),
                      manager->OnAdditionalSlotsIsOver.Subscribe([self] {
                          if (self && self->IsActive) self->AdditionalSlotsIsOver();
                      })};
    const auto& settings = manager->Settings();
    // Filled in once, at creation: the default format "+{0}" with 3 chests per attempt gives "+3".
    // Settings replaced later do not change it.
    if (engine::Text* text = _addKeysText.Get())
        text->SetText(TextFormatValue::Format(_addKeysTextFormat, {settings ? settings->OpenSlotsCountPerAttempt : 0}));
}

void ChestRoomScreenBase::Show() {
    // Numbered ahead of PopupBase::Show, so whatever that call starts already finds each chest's
    // place in the row.
    for (std::size_t i = 0; i < _chestRoomElements.size(); ++i)
        if (ChestRoomElementBase* element = _chestRoomElements[i].Get()) element->Index = static_cast<int>(i);
    _completed = false;
    _lastPushedElement = nullptr;
    PopupBase::Show();
    // Still hiding: the show, and the entry with it, runs when the hide ends.
    if (!IsActive || IsHiding()) return;
    ChestRoomManager* manager = ChestRoomManager::Instance();
    // Each show that gets this far pays for a new room. The result decides whether the chests or
    // only the way out are offered below.
    _isRoomEntered = manager->OpenChestRoom();
    _hasRewardContinueElementsSwitcher.SwitchActivity(false, true);
    _noRewardContinueElementsSwitcher.SwitchActivity(false, true);
    if (DelayedShowUiElement* noThanks = _noThanksShowUiElement.Get()) noThanks->HideElement(0, 0);
    // The conditional yields a temporary copy of the pointer, and binding it to a const reference
    // keeps that copy alive to the end of the function.
    const std::shared_ptr<RewardSO>& best = _isRoomEntered ? manager->BestReward() : nullptr;
    if (engine::Image* image = _bestRewardImage.Get()) {
        // No best reward: no picture to promise.
        image->gameObject()->SetActive(best && best->Sprite());
        image->sprite = best ? best->Sprite() : nullptr;
        if (_shouldSetNativeSizeOfBestImage && image->sprite) image->SetNativeSize();
    }
    RefreshKeys(true);
    if (!_isRoomEntered) {
        // Nothing to open: only the way out.
        for (const auto& ref : _chestRoomElements)
            if (ChestRoomElementBase* element = ref.Get())
                if (engine::Button* button = element->ButtonComponent()) button->interactable = false;
        _noRewardContinueElementsSwitcher.SwitchActivity(true);
    }
}

void ChestRoomScreenBase::Hide() {
    PopupBase::Hide();
    for (const auto& ref : _chestRoomElements)
        if (ChestRoomElementBase* element = ref.Get()) element->StopPending();
}

// Rebuilding is for the start of a set, on show and after added slots; opening a chest only
// changes the count. A set of 3 is refreshed with 3, and after one press the row is kept and
// SetKeysCount gets 2. Without an entered room the count is 0.
void ChestRoomScreenBase::RefreshKeys(bool rebuild) {
    ChestRoomManager* manager = ChestRoomManager::Instance();
    const int n = _isRoomEntered ? manager->CurrentChestData().CanOpenSlotsCount : 0;
    KeysRow* keys = _keys.Get();
    if (keys && rebuild) keys->Refresh(std::max(0, n));
    _canSpendKeysSwitcher.SwitchActivity(n > 0);
    if (keys) keys->SetKeysCount(n, false);
}

void ChestRoomScreenBase::ElementButtonDown(ChestRoomElementBase* element) {
    // An opened chest must be turned away here, since the manager does not know which chest was
    // pressed and would use up a slot for it.
    if (!IsActive || !_isRoomEntered || !element || element->IsOpened()) return;
    // Stored before the call because TryOpenSlot raises OnOpenSlotEvent before it returns, and
    // ChestOpened reads this field. If no slot is left, no event comes and the chest stays closed.
    _lastPushedElement = element;
    ChestRoomManager::Instance()->TryOpenSlot();
}

// The manager has already lowered its count, so the keys show the new number. The reward may be
// null when the draw gave nothing, and it is passed on as it is.
void ChestRoomScreenBase::ChestOpened(std::shared_ptr<RewardSO> reward) {
    RefreshKeys(false);
    ChestRoomElementBase* element = _lastPushedElement.Get();
    // Forgotten before the reward is shown, so a slot opened without a press cannot land on this
    // chest again.
    _lastPushedElement = nullptr;
    if (element) element->SetRewarded(reward);
}

// The video offer appears at once, while the refusal goes through the delayed element and comes up
// later.
void ChestRoomScreenBase::BaseSlotsIsOver() {
    _hasRewardContinueElementsSwitcher.SwitchActivity(true);
    if (DelayedShowUiElement* noThanks = _noThanksShowUiElement.Get()) noThanks->ShowElement();
}

void ChestRoomScreenBase::SlotsAdded() {
    if (DelayedShowUiElement* noThanks = _noThanksShowUiElement.Get()) {
        // Any reveal begun by BaseSlotsIsOver is stopped first, so that it does not work against
        // the hide that follows.
        noThanks->StopTweeners();
        noThanks->HideElement(0, 0);
    }
    _hasRewardContinueElementsSwitcher.SwitchActivity(false);
    RefreshKeys(true);
}

void ChestRoomScreenBase::AdditionalSlotsIsOver() {
    // The offer may never have been up: with no unlock attempts this is the first end-of-set event
    // to arrive.
    _hasRewardContinueElementsSwitcher.SwitchActivity(false);
    _noRewardContinueElementsSwitcher.SwitchActivity(true);
}

void ChestRoomScreenBase::RewardedKeysClick() {
    // No check for a used-up set is needed here, because TryAddSlots ignores the click while
    // chests can still be opened or no attempt is left.
    if (IsActive && _isRoomEntered) ChestRoomManager::Instance()->TryAddSlots();
}

void ChestRoomScreenBase::CloseChestRoom() {
    if (!IsActive || _completed) return;
    // Set before the event, so a subscriber that closes the room again returns at once and
    // OnComplete is not raised twice in one show.
    _completed = true;
    engine::Ref<ChestRoomScreenBase> self(this);
    OnComplete.Raise();
    // A subscriber may have destroyed the popup, so the reference is tested before any member is
    // read. With the flag off, the popup stays up until other code closes it.
    if (self && _shouldHideAfterComplete) ClosePopup();
}

void ChestRoomScreenBase::InvokeHideCallback() {
    // Read before the base call, which may change both states. A popup that was not shown must not
    // finish a room that belongs to another one.
    const bool wasShown = IsActive && WasShowed();
    PopupBase::InvokeHideCallback();
    if (wasShown) ChestRoomManager::Instance()->FinishChestRoom();
}

// Clearing both lists makes a second call do nothing. A button may be gone before the popup, hence
// the test of each reference.
void ChestRoomScreenBase::Unsubscribe() {
    for (const Subscription& s : _buttonTokens)
        if (engine::Button* button = s.button.Get()) button->onClick.Unsubscribe(s.token);
    _buttonTokens.clear();
    // A manager made anew (a new run) holds none of these subscriptions.
    if (!_managerTokens.empty() && ChestRoomManager::HasInstance()) {
        ChestRoomManager* manager = ChestRoomManager::Instance();
        manager->OnOpenSlotEvent.Unsubscribe(_managerTokens[0]);
        manager->OnAddSlotsEvent.Unsubscribe(_managerTokens[1]);
        manager->OnBaseSlotsIsOver.Unsubscribe(_managerTokens[2]);
        manager->OnAdditionalSlotsIsOver.Unsubscribe(_managerTokens[3]);
    }
    _managerTokens.clear();
}

void ChestRoomScreenBase::OnDestroy() {
    Unsubscribe();
    PopupBase::OnDestroy();
}

// Lists the fields that the header marks as authored data; run-time state such as _isRoomEntered
// and _completed stays out.
const engine::TypeRegistration ChestRoomScreenBase::reflection =
    engine::TypeBuilder<ChestRoomScreenBase, PopupBase>()
        .Field("_bestRewardImage", &ChestRoomScreenBase::_bestRewardImage)
        .Field("_shouldSetNativeSizeOfBestImage", &ChestRoomScreenBase::_shouldSetNativeSizeOfBestImage)
        .Field("_rewardedKeysButton", &ChestRoomScreenBase::_rewardedKeysButton)
        .Field("_noThanksButton", &ChestRoomScreenBase::_noThanksButton)
        .Field("_continueButton", &ChestRoomScreenBase::_continueButton)
        .Field("_noThanksShowUiElement", &ChestRoomScreenBase::_noThanksShowUiElement)
        .Field("_chestRoomElements", &ChestRoomScreenBase::_chestRoomElements)
        .Field("_hasRewardContinueElementsSwitcher", &ChestRoomScreenBase::_hasRewardContinueElementsSwitcher)
        .Field("_noRewardContinueElementsSwitcher", &ChestRoomScreenBase::_noRewardContinueElementsSwitcher)
        .Field("_canSpendKeysSwitcher", &ChestRoomScreenBase::_canSpendKeysSwitcher)
        .Field("_addKeysText", &ChestRoomScreenBase::_addKeysText)
        .Field("_addKeysTextFormat", &ChestRoomScreenBase::_addKeysTextFormat)
        .Field("_keys", &ChestRoomScreenBase::_keys)
        .Field("_shouldHideAfterComplete", &ChestRoomScreenBase::_shouldHideAfterComplete);

// Adds no fields of its own. The separate class gives TryShow a type name by which to look up this
// popup.
const engine::TypeRegistration ExampleChestRoomScreen::reflection =
    engine::TypeBuilder<ExampleChestRoomScreen, ChestRoomScreenBase>();

} // namespace qv
