/*
 * Joins a price, its payer and the button's look. Refresh works out the value, writes the text and
 * stores under SpendKey whether it can be paid; a change in that list switches the look. While
 * shown, the button listens to the payer, and a click pays and ends in SuccessCallback or in the
 * extensions' FailSpend.
 */
#include "economy/prices/SpendButton.h"

#include <cmath>

#include "economy/prices/CommonSpendInfo.h"
#include "economy/prices/SpendSettingsBase.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "ui/FormattedText.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextUniversal.h"

namespace qv {

void SpendButton::Show() {
    ButtonBase::Show();
    // The token check keeps a second Show without a Hide from subscribing twice.
    if (!_canSpendToken) _canSpendToken = _canSpend.OnValueRefreshed.Subscribe(this, &SpendButton::OnCanSpendRefreshed);
    Refresh();
    SubscribePayer();
    _isShowed = true;
    for (const auto& ext : _exts)
        if (ext) ext->Show();
}

void SpendButton::Hide() {
    ButtonBase::Hide();
    if (_canSpendToken) _canSpend.OnValueRefreshed.Unsubscribe(_canSpendToken);
    _canSpendToken = 0;
    UnsubscribePayer();
    _isShowed = false;
    _hasSpendValue = false;
    for (const auto& ext : _exts)
        if (ext) ext->Hide();
}

void SpendButton::OnDestroy() {
    ButtonBase::OnDestroy();
    UnsubscribePayer();
}

void SpendButton::SubscribePayer() {
    // Dropping the old subscription first lets this run again after a price change. The payer is
    // remembered because the token belongs to it, and _spendSettings may already name another
    // price.
    UnsubscribePayer();
    ISpendImplementation* payer = _spendSettings ? _spendSettings->Implementation() : nullptr;
    if (!payer) return;
    _payer = payer;
    _payerToken = payer->OnSpendImplRefresh.Subscribe(this, &SpendButton::Refresh);
}

void SpendButton::UnsubscribePayer() {
    if (_payer && _payerToken) _payer->OnSpendImplRefresh.Unsubscribe(_payerToken);
    _payer = nullptr;
    _payerToken = 0;
}

void SpendButton::OnCanSpendRefreshed() {
    if (SwitchableUiElementBase* switchable = _switchable.Get()) switchable->SwitchActivity(_canSpend.Result());
}

void SpendButton::Refresh() {
    if (!_spendSettings) {
        _canSpend.SetValue(SpendKey, false);
        return;
    }
    // A fixed value wins, then the price at the button's own multiplier, then the price at the
    // asset's multiplier.
    if (!_hasSpendValue)
        _spendValue = _spendOffsetMultiplier ? _spendSettings->SpendValueAt(*_spendOffsetMultiplier) : _spendSettings->SpendValue();
    if (TextUniversal* text = _spendText.Get()) {
        // The tolerance absorbs rounding: 0.0004 reads as zero, 0.001 does not.
        const bool isZero = _hasZeroSpendText && std::abs(_spendValue) < 0.001;
        SetTermOrPlainText(*text, isZero ? _zeroSpendText : _spendSettings->GetText(_spendValue));
    }
    _canSpend.SetValue(SpendKey, _spendSettings->CanSpendValue(_spendValue));
}

void SpendButton::SetSpendValue(double value) {
    _spendValue = value;
    // Set before Refresh, which would otherwise overwrite the value with the price's own.
    _hasSpendValue = true;
    Refresh();
}

void SpendButton::SetSpendOffsetMultiplier(float multiplier) {
    _spendOffsetMultiplier = multiplier;
    Refresh();
}

void SpendButton::SetSpendSettings(const std::shared_ptr<SpendSettingsBase>& settings) {
    // A hidden button just stores the price; Show subscribes to its payer and refreshes.
    if (!_isShowed) {
        _spendSettings = settings;
        return;
    }
    _spendSettings = settings;
    SubscribePayer();
    Refresh();
}

void SpendButton::SetSpendInfo(const CommonSpendInfo& info) {
    if (info.Settings) SetSpendSettings(info.Settings);
    if (engine::Image* image = _spendImage.Get()) {
        if (info.Sprite)
            image->sprite = info.Sprite;
        else if (info.DataConfig)
            image->sprite = info.DataConfig->Sprite();
    }
    // Comes last, so the refresh it makes already uses the new price. An info without settings
    // keeps the current price.
    SetSpendValue(info.Value);
}

void SpendButton::TrySpend(std::function<void(bool)> callback) {
    if (!_spendSettings) {
        if (callback) callback(false);
        return;
    }
    _spendSettings->TrySpendValue(std::move(callback), _spendValue);
}

void SpendButton::Click() {
    ButtonBase::Click();
    if (!_spendSettings) return;
    // Copied because the button's value may change before a late answer, and FailSpend must report
    // the amount that was asked.
    const double value = _spendValue;
    engine::Ref<SpendButton> self(this);
    _spendSettings->TrySpendValue(
        [self, value](bool isSuccess) {
            if (!self) return;
            if (isSuccess) {
                self->SuccessCallback();
                return;
            }
            for (const auto& ext : self->_exts)
                if (ext) ext->FailSpend(value);
        },
        value);
}

void SpendButton::SuccessCallback() {
    // Listeners here run before the refresh, so what they change shows on the button by the time
    // OnSuccess is raised.
    OnPreSuccess.Invoke();
    Refresh();
    OnSuccess.Invoke();
}

QV_REFLECT_RECORD(SpendButtonExt);

const engine::TypeRegistration SpendButton::reflection =
    engine::TypeBuilder<SpendButton, ButtonBase>()
        .Field("_spendText", &SpendButton::_spendText)
        .Field("_switchable", &SpendButton::_switchable)
        .Field("_spendSettings", &SpendButton::_spendSettings)
        .Field("_spendImage", &SpendButton::_spendImage)
        .Field("_hasZeroSpendText", &SpendButton::_hasZeroSpendText)
        .Field("_zeroSpendText", &SpendButton::_zeroSpendText)
        .Field("_exts", &SpendButton::_exts);

} // namespace qv
