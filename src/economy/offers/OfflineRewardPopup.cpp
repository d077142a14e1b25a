/*
 * Shows the offline reward and grants it at most once per showing, at the plain amount or
 * multiplied after a rewarded video. Initialize takes the show info and resets the state, Show
 * binds the buttons, and Hide and OnDestroy unbind them. The collect button, the close button and
 * the video answer each set the multiplier and then meet in Collect, where _collected stops a
 * second grant. _awaitingVideo holds back the plain routes while a video is running. Extensions
 * receive the same Create, Initialize, Show and Hide steps.
 */
#include "economy/offers/OfflineRewardPopup.h"

#include <cmath>

#include "core/text/StringUtils.h"
#include "core/time/TimeUtils.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/offers/OfflineRewardConfig.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "services/ads/AdvertisementManager.h"
#include "ui/TextFormatValue.h"
#include "ui/TextUniversal.h"
#include "ui/screens/CommonUniversalScreen.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void TimeProgressOfflineRewardPopupExt::Initialize(const OfflineRewardScreenShowInfo& info) {
    // The bar is minutes over this maximum: 90 of 120 fills 0.75. A missing configuration counts
    // as a maximum of 0.
    const int max = info.Config ? info.Config->OfflineMinutesRange.Max : 0;
    if (TextUniversal* text = _progressText.Get()) {
        const std::string current = TimeUtils::TimeToString(engine::TimeSpan::FromMinutes(info.MinutesOffline), _currentTimeText);
        const std::string top = TimeUtils::TimeToString(engine::TimeSpan::FromMinutes(max), _maxTimeText);
        text->SetText(TextFormatValue::Format(_progressTextFormat, {current, top}), false);
    }
    // A range maximum of 0 shows an empty bar, not a division by zero.
    if (engine::Image* image = _progressImage.Get())
        image->SetFillAmount(max > 0 ? static_cast<float>(info.MinutesOffline) / static_cast<float>(max) : 0.f);
}

void OfflineRewardPopup::Create() {
    PopupBase::Create();
    _hasAdButton = _collectByAdButton.Get() != nullptr;
    for (const auto& ext : _exts)
        if (ext) ext->Create();
}

void OfflineRewardPopup::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    PopupBase::Initialize(data);
    auto info = std::dynamic_pointer_cast<OfflineRewardScreenShowInfo>(data);
    if (!info) return;
    info->Popup = engine::Ref<OfflineRewardPopup>(this);
    _currentRewardMultiplier = 1;
    // Reset for each showing: a _collected left true would make Collect return without granting.
    _collected = false;
    _awaitingVideo = false;
    _showInfo = info;
    if (TextUniversal* text = _rewardText.Get())
        text->SetText(TextFormatValue::Format(_rewardTextFormat, {StringUtils::BigNumberToString(info->RewardValue, _rewardAmountNumbers)}),
                      false);
    if (TextUniversal* text = _rewardMultiplierText.Get()) {
        const double factor = info->Config ? info->Config->RewardPopupMultiplier : 1;
        // Only the text is rounded to a whole number; the grant uses the exact factor, so 2.4 is
        // shown as 2 and pays 2.4 times.
        text->SetText(TextFormatValue::Format(_rewardMultiplierTextFormat, {static_cast<int>(std::nearbyint(factor))}), false);
    }
    for (const auto& ext : _exts)
        if (ext) ext->Initialize(*info);
}

void OfflineRewardPopup::Show() {
    PopupBase::Show();
    // Drops earlier subscriptions, so showing twice in a row does not leave two handlers on a
    // button.
    Unbind();
    engine::Ref<OfflineRewardPopup> self(this);
    if (engine::Button* button = _collectButton.Get()) {
        // The button subscribed to is remembered apart from the public field, since the token
        // belongs to that button even if the field is later changed.
        _boundCollect = _collectButton;
        _collectToken = button->onClick.Subscribe([self] {
            if (self) self->CollectClick();
        });
    }
    if (engine::Button* button = _collectByAdButton.Get()) {
        _boundAd = _collectByAdButton;
        _adToken = button->onClick.Subscribe([self] {
            if (self) self->CollectByAdClick();
        });
    }
    for (const auto& ext : _exts)
        if (ext) ext->Show();
}

void OfflineRewardPopup::Hide() {
    Unbind();
    for (const auto& ext : _exts)
        if (ext) ext->Hide();
    PopupBase::Hide();
}

void OfflineRewardPopup::OnDestroy() {
    Unbind();
    PopupBase::OnDestroy();
}

// Can be called repeatedly: a zero token means nothing is subscribed, and both tokens and
// references are cleared at the end.
void OfflineRewardPopup::Unbind() {
    if (engine::Button* button = _boundCollect.Get(); button && _collectToken) button->onClick.Unsubscribe(_collectToken);
    if (engine::Button* button = _boundAd.Get(); button && _adToken) button->onClick.Unsubscribe(_adToken);
    _collectToken = _adToken = 0;
    _boundCollect = {};
    _boundAd = {};
}

void OfflineRewardPopup::CollectClick() {
    // A plain collect during the video would set _collected, and the multiplied reward would then
    // be refused.
    if (_awaitingVideo) return;
    _currentRewardMultiplier = 1;
    Collect();
}

void OfflineRewardPopup::CloseButtonClicked() {
    // Closing counts as a plain collect. While a video runs, the grant is left to the video's
    // answer instead.
    if (!_awaitingVideo) {
        _currentRewardMultiplier = 1;
        Collect();
    }
    PopupBase::CloseButtonClicked();
}

void OfflineRewardPopup::CollectByAdClick() {
    if (_collected || _awaitingVideo) return;
    // Set before the call, so that an answer arriving at once clears it rather than being
    // overwritten.
    _awaitingVideo = true;
    engine::Ref<OfflineRewardPopup> self(this);
    AdvertisementManager::Instance()->ShowVideo(
        [self](bool success) {
            // The answer may come after the popup was destroyed, so the reference is tested before
            // any member is used.
            if (!self) return;
            self->_awaitingVideo = false;
            if (!success) return; // the popup stays open with its buttons
            self->_currentRewardMultiplier = self->_showInfo && self->_showInfo->Config ? self->_showInfo->Config->RewardPopupMultiplier : 1;
            self->Collect();
        },
        SnakeCaseScreenName());
}

void OfflineRewardPopup::Collect() {
    if (_collected || !_showInfo) return;
    // Set before granting, so a call that comes back here during the grant or the closing returns
    // at once.
    _collected = true;
    if (_collectType == OfflineRewardCollectType::FlyCurrency) {
        // Granted (and saved) now; the coins only move the displayed balance, so a pause or a
        // killed fly loses nothing.
        MainMoneyHandler* main = MainMoneyHandler::Instance();
        // Refreshing is off only around the grant, which keeps the displayed balance at its old
        // figure until the coins have flown.
        main->SwitchBalanceRefresh(false, false);
        FinishCollect();
        main->SwitchBalanceRefresh(true, false);
        CommonUniversalScreen* universal = ScreensManager::Instance()->GetUniversalScreen<CommonUniversalScreen>();
        const std::string type = _showInfo->Config && _showInfo->Config->OfflineReward ? _showInfo->Config->OfflineReward->RewardType() : "";
        if (universal && !type.empty()) {
            CurrencyAnimationSpawnInfo spawn;
            if (engine::Transform* point = _collectSpawnPoint.Get()) spawn.SpawnPosition = point->position();
            universal->PlayCurrencyAnimation(type, spawn, nullptr, [] {
                // Runs when the animation calls back, by which time the money handler may be gone.
                if (MainMoneyHandler::HasInstance()) MainMoneyHandler::Instance()->RefreshBalance();
            });
        } else {
            // With no universal screen or no reward type there is no animation to trigger the
            // refresh, so it is done here.
            main->RefreshBalance();
        }
    } else {
        FinishCollect();
    }
    ClosePopup();
}

void OfflineRewardPopup::FinishCollect() {
    const std::shared_ptr<OfflineRewardConfig>& config = _showInfo->Config;
    if (!config || !config->OfflineReward) return;
    // A reward of 600 pays 600 on a plain collect and 1200 after a video with a factor of 2.
    config->OfflineReward->CollectValue(_showInfo->RewardValue * _currentRewardMultiplier);
}

QV_REFLECT_ENUM(OfflineRewardCollectType)
    .Value("Default", OfflineRewardCollectType::Default)
    .Value("FlyCurrency", OfflineRewardCollectType::FlyCurrency);

QV_REFLECT_RECORD(OfflineRewardPopupExtBase);

QV_REFLECT_TYPE(TimeProgressOfflineRewardPopupExt, OfflineRewardPopupExtBase)
    .Field("_progressImage", &TimeProgressOfflineRewardPopupExt::_progressImage)
    .Field("_progressText", &TimeProgressOfflineRewardPopupExt::_progressText)
    .Field("_progressTextFormat", &TimeProgressOfflineRewardPopupExt::_progressTextFormat);

// Only the editor fields are registered; run state such as _collected and the tokens is set by
// Initialize and Show.
const engine::TypeRegistration OfflineRewardPopup::reflection =
    engine::TypeBuilder<OfflineRewardPopup, PopupBase>()
        .Field("_collectButton", &OfflineRewardPopup::_collectButton)
        .Field("_collectByAdButton", &OfflineRewardPopup::_collectByAdButton)
        .Field("_rewardText", &OfflineRewardPopup::_rewardText)
        .Field("_rewardTextFormat", &OfflineRewardPopup::_rewardTextFormat)
        .Field("_rewardMultiplierText", &OfflineRewardPopup::_rewardMultiplierText)
        .Field("_rewardMultiplierTextFormat", &OfflineRewardPopup::_rewardMultiplierTextFormat)
        .Field("_collectType", &OfflineRewardPopup::_collectType)
        .Field("_rewardAmountNumbers", &OfflineRewardPopup::_rewardAmountNumbers)
        .Field("_collectSpawnPoint", &OfflineRewardPopup::_collectSpawnPoint)
        .Field("_exts", &OfflineRewardPopup::_exts);

} // namespace qv
