/*
 * Handles one chest element of the room from closed, through a press, to its revealed reward. A
 * press just raises OnButtonDownEvent; SetRewarded then blocks further presses, grants the reward
 * through Collect and reveals it through ApplyRewarded. The grant and the look are separate paths,
 * so a delayed or cancelled reveal does not take back the reward. The 3d element puts its show and
 * open animations on DelayManager timers, which StopPending must cancel before the element closes
 * again or is destroyed.
 */
#include "economy/chests/room/ChestRoomElementBase.h"

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "core/singletons/DelayManager.h"
#include "economy/chests/popup/ChestPopupCommon.h"
#include "economy/chests/popup/ChestReward.h"
#include "economy/chests/room/ChestRoomManager.h"
#include "economy/chests/room/ChestRoomSettings.h"
#include "economy/currencies/CurrencyHandlerSaveData.h"
#include "economy/rewards/RewardSO.h"
#include "economy/skins/ISkinReward.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "save/QuorvalenSave.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

namespace {

constexpr const char* UnlockTypeChestRoom = "chest_room";

// Other currency types count as ordinary rewards here and are shown by sprite, without the amount
// text.
bool IsCurrency(const RewardSO& reward) { return reward.RewardType() == RewardTypes::CurrencyMain; }

// What a chest grants is written at once: a kill right after the press keeps it.
void SaveCurrencies() {
    // All three currencies are written whatever was granted, because the caller does not say which
    // one changed.
    if (!QuorvalenSave::HasInstance()) return;
    QuorvalenSave* save = QuorvalenSave::Instance();
    save->Save<MainCurrencySaveData>();
    save->Save<PremiumCurrencySaveData>();
    save->Save<KeysCurrencySaveData>();
}

} // namespace

// The callback carries the grant. An override may delay it, for instance until an animation ends,
// but must call it or the reward is never given.
void ChestRoomElementImplementationBase::CollectCurrencyReward(const std::shared_ptr<RewardSO>&, std::function<void()> callback) {
    if (callback) callback();
}

// Both branches lead to the callback; the reward's kind decides whether the currency step comes
// first.
void ChestRoomElementImplementationBase::CollectReward(bool isCurrency, const std::shared_ptr<RewardSO>& reward,
                                                       std::function<void()> callback) {
    if (isCurrency)
        CollectCurrencyReward(reward, std::move(callback));
    else if (callback)
        callback();
}

// The room manager must exist when this is called. The pointer is borrowed and may be null, so
// callers test it.
const ChestRoomSettings* ChestRoomElementBase::Settings() const { return ChestRoomManager::Instance()->Settings().get(); }

void ChestRoomElementBase::PlaySound(const std::shared_ptr<AudioSystemUnit>& sound) {
    if (sound && SfxAudioSystem::HasInstance()) SfxAudioSystem::Instance()->Play(sound);
}

// Call this once per element: a second call would overwrite _clickToken, and the first
// subscription could no longer be removed. The handler holds a Ref and tests it, so a click after
// the element is gone does nothing.
void ChestRoomElementBase::Create() {
    engine::Button* button = _button.Get();
    if (!button) return;
    engine::Ref<ChestRoomElementBase> self(this);
    _clickToken = button->onClick.Subscribe([self] {
        if (self && !self->_isOpened) self->OnButtonDownEvent.Invoke(self.Get());
    });
}

// A token of 0 means there is no subscription, which covers an element without a button.
void ChestRoomElementBase::OnDestroy() {
    if (engine::Button* button = _button.Get(); button && _clickToken) button->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
    OnButtonDownEvent.Clear();
}

// SetClosed is virtual, so showing a 3d element also schedules its show animation.
void ChestRoomElementBase::Show() { SetClosed(); }

void ChestRoomElementBase::Hide() { StopPending(); }

// Keeps the flag, the button and the switchers in step; change the opened state here rather than
// by setting _isOpened alone.
void ChestRoomElementBase::SetOpened(bool isOpened) {
    _isOpened = isOpened;
    if (engine::Button* button = _button.Get()) button->interactable = !isOpened;
    _openedElementsSwitcher.SwitchActivity(isOpened);
    if (SwitchableUiElementBase* element = _openedSwitcherElement.Get()) element->SwitchActivity(isOpened);
}

// The currency switcher goes off while _currencySwitcherElement goes on: the closed look uses them
// in opposite states, unlike ShowReward, which sets both alike. Without settings the images lose
// their sprite.
void ChestRoomElementBase::SetClosed() {
    _shownReward = nullptr;
    SetOpened(false);
    _currencyRewardSwitcher.SwitchActivity(false);
    if (SwitchableUiElementBase* element = _currencySwitcherElement.Get()) element->SwitchActivity(true);
    const ChestRoomSettings* settings = Settings();
    for (const auto& ref : _images)
        if (engine::Image* image = ref.Get()) image->sprite = settings ? settings->ClosedElementSprite : nullptr;
}

// The button and the flag are set before anything is granted, so a second press during the reveal
// cannot ask for another reward.
void ChestRoomElementBase::SetRewarded(const std::shared_ptr<RewardSO>& reward) {
    if (engine::Button* button = _button.Get()) button->interactable = false;
    // Pressed is opened for presses at once, whatever the look still has to play.
    _isOpened = true;
    // The first entry with the reward's type wins. Without a match info keeps its defaults.
    RewardTypeInfo info;
    if (reward)
        for (const RewardTypeInfo& candidate : _rewardTypeInfos)
            if (candidate.RewardType == reward->RewardType()) {
                info = candidate;
                break;
            }
    // The grant starts before the look. For the 3d element the look waits on a timer that Hide can
    // cancel, and the reward must not depend on it.
    Collect(reward);
    ApplyRewarded(reward, info);
    PlaySound(_openSound);
}

void ChestRoomElementBase::Collect(const std::shared_ptr<RewardSO>& reward) {
    if (!reward) return;
    // A chest won in the room is opened in the chest popup, which grants what it holds.
    if (auto chest = std::dynamic_pointer_cast<ChestReward>(reward)) {
        // SaveCurrencies is handed over as the callback, so the write follows the popup and not
        // this call. Returning here keeps the chest from being granted a second time below.
        ChestPopupCommon::ShowChests(ChestPopupCommon::DefaultPopupName, {chest}, SaveCurrencies);
        return;
    }
    const bool isCurrency = IsCurrency(*reward);
    const bool useNewSkin = Settings() && Settings()->ShouldUseNewSkin;
    // The lambda owns a copy of the reward pointer and does not capture this, so it still works if
    // an implementation runs it later, even after this element is gone.
    auto grant = [reward, useNewSkin] {
        auto* skin = dynamic_cast<ISkinReward*>(reward.get());
        // The unlock type is set before Collect so that it is in place when the skin is granted.
        // Use follows Collect, as the skin has to be owned first, and the save comes last to
        // include the result.
        if (skin) skin->SetUnlockType(UnlockTypeChestRoom);
        reward->Collect();
        if (skin && useNewSkin) skin->Use();
        SaveCurrencies();
    };
    if (ChestRoomElementImplementationBase* implementation = _implementation.Get())
        implementation->CollectReward(isCurrency, reward, grant);
    else
        grant();
}

void ChestRoomElementBase::ApplyRewarded(const std::shared_ptr<RewardSO>& reward, const RewardTypeInfo& info) {
    ShowReward(reward, info);
}

// A null reward still opens the element, but with cleared sprites and the currency parts off. The
// text is written for main currency alone; other rewards leave the old text in place.
void ChestRoomElementBase::ShowReward(const std::shared_ptr<RewardSO>& reward, const RewardTypeInfo& info) {
    _shownReward = reward;
    SetOpened(true);
    const bool isCurrency = reward && IsCurrency(*reward);
    if (isCurrency)
        if (engine::Text* text = _text.Get()) text->SetText(reward->Text());
    _currencyRewardSwitcher.SwitchActivity(isCurrency);
    if (SwitchableUiElementBase* element = _currencySwitcherElement.Get()) element->SwitchActivity(isCurrency);
    for (const auto& ref : _images)
        if (engine::Image* image = ref.Get()) image->sprite = reward ? reward->Sprite() : nullptr;
    // This is the sound of the reward's type. It comes with the reveal, whereas SetRewarded plays
    // the general _openSound at the press.
    PlaySound(info.OpenSound);
}

// Pending timers go first: an open still waiting would later call ShowReward and turn the closed
// element back to opened.
void ChestRoomElement3d::SetClosed() {
    StopPending();
    ChestRoomElementBase::SetClosed();
    DestroyEffect();
    engine::Ref<ChestRoomElement3d> self(this);
    // Elements appear one after another by Index. With a _showDelay of 0.1, index 0 waits 0
    // seconds and index 3 waits 0.3.
    _showRoutine = DelayManager::Instance()->ExecuteInTime(_showDelay * static_cast<float>(Index), [self] {
        if (!self) return;
        if (engine::Animator* animator = self->_animator.Get()) animator->SetTrigger(ShowTrigger);
    });
}

// Starts the open animation at once and puts off the effect and the reward's look by
// _delayToHideAnimator. Reward and info are captured by value because the caller's objects may be
// gone by then.
void ChestRoomElement3d::ApplyRewarded(const std::shared_ptr<RewardSO>& reward, const RewardTypeInfo& info) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(OpenTrigger);
    engine::Ref<ChestRoomElement3d> self(this);
    // A timer from an earlier call is stopped, so one reveal is pending at a time.
    if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_openRoutine);
    _openRoutine = DelayManager::Instance()->ExecuteInTime(_delayToHideAnimator, [self, reward, info] {
        if (!self) return;
        if (EffectSpawner* spawner = self->_openEffect.Get()) {
            // The previous effect is destroyed before its handle is overwritten; otherwise nothing
            // here could remove it any more.
            self->DestroyEffect();
            self->_spawnedEffect = spawner->Spawn();
        }
        self->ShowReward(reward, info);
    });
}

// The manager is tested because this also runs from OnDestroy, when it may already be gone. The
// handles are reset either way, so calling this twice is harmless.
void ChestRoomElement3d::StopPending() {
    if (DelayManager::HasInstance()) {
        DelayManager::Instance()->StopExecuter(_showRoutine);
        DelayManager::Instance()->StopExecuter(_openRoutine);
    }
    _showRoutine = {};
    _openRoutine = {};
}

void ChestRoomElement3d::DestroyEffect() {
    if (_spawnedEffect && !_spawnedEffect.IsDestroyed()) _spawnedEffect.DestroyEffectImmediate();
    // A fresh handle makes the next call a no-op.
    _spawnedEffect = SpawnedEffect();
}

// The timers stop before the effect is destroyed, so no late open can spawn a new one. The base
// then removes the click subscription.
void ChestRoomElement3d::OnDestroy() {
    StopPending();
    DestroyEffect();
    ChestRoomElementBase::OnDestroy();
}

QV_REFLECT_RECORD(RewardTypeInfo)
    .Field("RewardType", &RewardTypeInfo::RewardType)
    .Field("OpenSound", &RewardTypeInfo::OpenSound);

QV_REFLECT_TYPE(ChestRoomElementImplementationBase, engine::Behaviour);

QV_REFLECT_TYPE(ChestRoomElementBase, engine::Behaviour)
    .Field("_button", &ChestRoomElementBase::_button)
    .Field("_text", &ChestRoomElementBase::_text)
    .Field("_images", &ChestRoomElementBase::_images)
    .Field("_openedElementsSwitcher", &ChestRoomElementBase::_openedElementsSwitcher)
    .Field("_currencyRewardSwitcher", &ChestRoomElementBase::_currencyRewardSwitcher)
    .Field("_implementation", &ChestRoomElementBase::_implementation)
    .Field("_openedSwitcherElement", &ChestRoomElementBase::_openedSwitcherElement)
    .Field("_currencySwitcherElement", &ChestRoomElementBase::_currencySwitcherElement)
    .Field("_rewardTypeInfos", &ChestRoomElementBase::_rewardTypeInfos)
    .Field("_openSound", &ChestRoomElementBase::_openSound);

QV_REFLECT_TYPE(ChestRoomElement3d, ChestRoomElementBase)
    .Field("_animator", &ChestRoomElement3d::_animator)
    .Field("_delayToHideAnimator", &ChestRoomElement3d::_delayToHideAnimator)
    .Field("_openEffect", &ChestRoomElement3d::_openEffect)
    .Field("_showDelay", &ChestRoomElement3d::_showDelay);

} // namespace qv
