/*
 * Connects the menu and the win screen to the chests. The menu button takes its price first, if it
 * has one, and then opens a chest popup whose closing callback saves the currencies. The
 * after-level part runs a routine on each later menu show that waits for a free screen before it
 * tries the chest room. The win part grants its reward, saves the keys and writes the amount, in
 * that order.
 */
#include "economy/chests/entry/ChestEntries.h"

#include "economy/chests/popup/ChestPopupCommon.h"
#include "economy/chests/popup/ChestReward.h"
#include "economy/chests/room/ChestRoomManager.h"
#include "economy/chests/room/ChestRoomScreenBase.h"
#include "economy/currencies/CurrencyHandlerSaveData.h"
#include "economy/prices/SpendSettingsBase.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "economy/rewards/RewardSO.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/text/Text.h"
#include "save/QuorvalenSave.h"
#include "ui/TextFormatValue.h"
#include "ui/screens/CanvasVisualBase.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

// Without a price the base button does all the work. With one, ShowPopupButton::Click is bypassed
// and the popup is opened from the payment's answer, so nothing shows before the price is paid.
void ChestPopupMenuButton::Click() {
    if (!_price) return ShowPopupButton::Click();
    ButtonBase::Click();
    // The answer may come after the button is destroyed; the reference then tests false and no
    // popup is opened.
    engine::Ref<ChestPopupMenuButton> self(this);
    // A refused price (a failed video) opens nothing.
    _price->TrySpend([self](bool paid) {
        if (paid && self) Open(self->_popupType, self->MakeShowData(), "ChestPopupMenuButton");
    });
}

// A missing manager, or a screen of another type, gives a null popup. The record is still made:
// its callback then has nothing to close but still runs the two saves.
std::shared_ptr<ScreenBaseShowInfo> ChestPopupMenuButton::MakeShowData() {
    ScreensManager* manager = ScreensManager::Instance();
    auto* popup = manager ? dynamic_cast<ChestPopupCommon*>(manager->GetScreenByType(_popupType)) : nullptr;
    return ChestPopupCommon::MakeShowInfo(popup, _chestRewards, [] {
        if (QuorvalenSave::HasInstance()) {
            QuorvalenSave::Instance()->Save<MainCurrencySaveData>();
            QuorvalenSave::Instance()->Save<KeysCurrencySaveData>();
        }
    });
}

void ChestRoomAfterLevelEntry::Show() {
    // The first menu of a run follows no level.
    if (++_shows <= 1) return;
    // Stops a wait left from an earlier show, so that one routine at most is running. Hide leaves
    // the show count alone, so the first-show exception applies once per component.
    Hide();
    _routine = StartRoutine(ShowRoutine());
}

void ChestRoomAfterLevelEntry::Hide() {
    if (_routine) StopRoutine(_routine);
    _routine = {};
}

engine::Routine ChestRoomAfterLevelEntry::ShowRoutine() {
    if (_showDelay > 0) co_yield engine::WaitForSecondsRealtime{_showDelay};
    // The room waits for the menu to be the screen in front with no other popup over it, and
    // gives up once the player has gone on from the menu.
    const engine::Ref<CanvasVisualBase> menu(GetComponentInParent<CanvasVisualBase>(true));
    // Counts passes of the loop at a nominal 60 per second, so the default limit of 10 allows
    // about 600 passes. The initial delay is not part of it.
    float waited = 0;
    bool wasInFront = false;
    while (true) {
        ScreensManager* screens = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr;
        if (!screens || !menu) co_return;
        const bool inFront = menu->IsActive && !menu->IsHiding() && screens->CurrentScreen.Value().Get() == menu.Get();
        // Not being in front means "keep waiting" until the menu has been there once, and "the
        // player has left" afterwards; wasInFront tells the two apart.
        if (wasInFront && !inFront) co_return;
        wasInFront = wasInFront || inFront;
        if (inFront && screens->ShowedPopups().empty()) break;
        if (waited >= _maxWaitForPopups) co_return;
        co_yield nullptr;
        waited += 1.0f / 60;
    }
    // Asked after the wait rather than before it, so the answer fits the moment the room would
    // open.
    if (!ChestRoomManager::Instance()->CanShowScreen()) co_return;
    ChestRoomScreenBase::TryShowNamed(_chestRoomScreen);
}

// Each call grants the reward again, as no earlier payment is remembered here; the screen has to
// show this part once per win.
void LevelKeysReward::Show() {
    if (!_reward) {
        engine::Log::Error("LevelKeysReward: no reward to pay for the win");
        return;
    }
    _reward->Collect();
    // Written at once, like the room's spend: the key of a win is never lost to a kill.
    if (QuorvalenSave::HasInstance()) QuorvalenSave::Instance()->Save<KeysCurrencySaveData>();
    if (engine::Text* text = _text.Get()) {
        // A reward without an amount counts as one, so the default format gives "+1"; an amount of
        // 3 gives "+3".
        auto* amount = dynamic_cast<IHasAmount*>(_reward.get());
        text->SetText(TextFormatValue::Format(_textFormat, {amount ? static_cast<long long>(amount->Amount()) : 1LL}));
    }
}

const engine::TypeRegistration ChestPopupMenuButton::reflection =
    engine::TypeBuilder<ChestPopupMenuButton, ShowPopupButton>().Field("_chestRewards", &ChestPopupMenuButton::_chestRewards)
                                                                    .Field("_price", &ChestPopupMenuButton::_price);

const engine::TypeRegistration ChestRoomAfterLevelEntry::reflection =
    engine::TypeBuilder<ChestRoomAfterLevelEntry, engine::Behaviour>()
        .Field("_chestRoomScreen", &ChestRoomAfterLevelEntry::_chestRoomScreen)
        .Field("_showDelay", &ChestRoomAfterLevelEntry::_showDelay)
        .Field("_maxWaitForPopups", &ChestRoomAfterLevelEntry::_maxWaitForPopups);

const engine::TypeRegistration LevelKeysReward::reflection =
    engine::TypeBuilder<LevelKeysReward, engine::Behaviour>()
        .Field("_reward", &LevelKeysReward::_reward)
        .Field("_text", &LevelKeysReward::_text)
        .Field("_textFormat", &LevelKeysReward::_textFormat);

} // namespace qv
