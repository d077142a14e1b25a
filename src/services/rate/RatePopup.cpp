/*
 * Runs the star-rating popup, from building the row of stars to sending the result to RateManager.
 * Create makes the stars, and Show resets them and subscribes to them and to the buttons. A tap or
 * a preselected star goes through ChooseStar, which fills the row, turns the rate switcher on and
 * tells the exts. The rate button then reports the mark and closes the popup, and Hide releases
 * what Show set up.
 */
#include "services/rate/RatePopup.h"

#include <algorithm>

#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "services/rate/RateManager.h"
#include "services/rate/RatePopupExt.h"
#include "services/rate/RateStarUiElement.h"
#include "ui/tweens/UiTweenValue.h"

namespace qv {

void RatePopup::Create() {
    PopupBase::Create();
    _starClickAnimation.Create();
    // Emptied so that a repeated Create does not add a second row. Without a template the list
    // stays empty and no star can be preselected.
    _starUiElements.clear();
    if (!_starTemplate) return;
    for (int i = 0; i < _starsCount; ++i)
        _starUiElements.emplace_back(engine::Instantiate(_starTemplate.get(), _starRoot.Get()));
}

void RatePopup::Show() {
    PopupBase::Show();
    // Drops handlers left from an earlier Show, so that one click is not handled twice.
    Unsubscribe();
    if (engine::Button* button = _rateButton.Get()) {
        button->onClick.Subscribe(this, &RatePopup::OnRateClicked);
        _listenedRate = button;
    }
    if (engine::Button* button = _notRateButton.Get()) {
        button->onClick.Subscribe(this, &RatePopup::OnNotRateClicked);
        _listenedNotRate = button;
    }
    for (auto& star : _starUiElements) {
        if (!star) continue;
        star->SetFull(false);
        star->OnStarClicked.Subscribe(this, &RatePopup::OnStarClicked);
    }
    SetIsRated(false);
    if (engine::CanvasGroup* hint = _notRatedCanvasGroup.Get()) hint->alpha = 0;
    // Counted before any answer is possible, because InvokeRateEvent picks its reason from a count
    // that includes this show.
    RateManager::Instance()->RememberShow();
    // Exts are initialized before the preselection below, since ChooseStar already calls
    // ApplyRateSelect on them.
    for (const auto& ext : _exts)
        if (ext) ext->Initialize(this);
    // _startSelectedStar counts from 1, with 0 for no preselection, while ChooseStar takes an
    // index. A value of 5 gives index 4; with only three stars the clamp lowers it to 2.
    if (_startSelectedStar > 0 && !_starUiElements.empty())
        ChooseStar(std::clamp(_startSelectedStar - 1, 0, static_cast<int>(_starUiElements.size()) - 1));
}

void RatePopup::Hide() {
    PopupBase::Hide();
    for (const auto& ext : _exts)
        if (ext) ext->Dispose();
    Unsubscribe();
    if (_showNotRatedTweener.IsActive()) _showNotRatedTweener.Kill(false);
    _showNotRatedTweener = engine::Tween();
    _starClickAnimation.Close();
}

void RatePopup::CloseButtonClicked() {
    PopupBase::CloseButtonClicked();
    // Mark 0 reports a close without a rating; marks from the rate button start at 1.
    RateManager::Instance()->InvokeRateEvent(0);
}

// Repeats the cleanup of Hide that concerns handlers and the hint's tween, for a popup destroyed
// while still shown.
void RatePopup::OnDestroy() {
    Unsubscribe();
    if (_showNotRatedTweener.IsActive()) _showNotRatedTweener.Kill(false);
    PopupBase::OnDestroy();
}

void RatePopup::SetIsRated(bool value) {
    _isRated = value;
    _rateSwitcher.SwitchActivity(value);
}

void RatePopup::ChooseStar(int index) {
    SetIsRated(true);
    _currentRate = index;
    // Fills every star up to and including the chosen one: index 2 fills the first three and
    // empties the rest.
    for (int k = 0; k < static_cast<int>(_starUiElements.size()); ++k)
        if (RateStarUiElement* star = _starUiElements[k].Get()) star->SetFull(k <= index);
    // A reaction may close the popup: the list is walked on a copy.
    const auto exts = _exts;
    for (const auto& ext : exts)
        if (ext) ext->ApplyRateSelect(index);
}

void RatePopup::OnStarClicked(RateStarUiElement* star) {
    for (int i = 0; i < static_cast<int>(_starUiElements.size()); ++i)
        if (_starUiElements[i].Get() == star) {
            ChooseStar(i);
            if (_starClickAnimation.IsValid()) _starClickAnimation.Show(nullptr, false);
            return;
        }
}

void RatePopup::OnRateClicked() {
    // _currentRate is an index, so the third star is stored as 2 and reported as 3. With
    // _minStarsCountToCompleteRate at 4, index 2 is below 3 and the rating is only remembered,
    // while index 3 goes on to the store page.
    RateManager::Instance()->InvokeRateEvent(_currentRate + 1);
    if (_currentRate < _minStarsCountToCompleteRate - 1)
        RateManager::Instance()->RememberRate();
    else
        RateManager::Instance()->TryRateApp(true);
    ClosePopup();
}

void RatePopup::OnNotRateClicked() {
    // Further taps while the hint is still fading in are ignored, so the fade is not started over.
    if (_showNotRatedTweener.IsActive()) return;
    engine::CanvasGroup* hint = _notRatedCanvasGroup.Get();
    if (!hint) return;
    _showNotRatedTweener = UiTweenValue<float>(
                               hint, [](engine::CanvasGroup& g) { return g.alpha; },
                               [](engine::CanvasGroup& g, float a) { g.alpha = a; }, 1.0f, _timeToShowNotRated)
                               .SetLink(gameObject());
}

// Works from the buttons noted in Show rather than the authored fields, then forgets them, so
// Show, Hide and OnDestroy can each call it whether or not anything is subscribed.
void RatePopup::Unsubscribe() {
    if (engine::Button* button = _listenedRate.Get()) button->onClick.Unsubscribe(this, &RatePopup::OnRateClicked);
    if (engine::Button* button = _listenedNotRate.Get())
        button->onClick.Unsubscribe(this, &RatePopup::OnNotRateClicked);
    _listenedRate = {};
    _listenedNotRate = {};
    for (auto& star : _starUiElements)
        if (star) star->OnStarClicked.Unsubscribe(this, &RatePopup::OnStarClicked);
}

const engine::TypeRegistration RatePopup::reflection =
    engine::TypeBuilder<RatePopup, PopupBase>()
        .Field("_starTemplate", &RatePopup::_starTemplate)
        .Field("_starRoot", &RatePopup::_starRoot)
        .Field("_starsCount", &RatePopup::_starsCount)
        .Field("_startSelectedStar", &RatePopup::_startSelectedStar)
        .Field("_minStarsCountToCompleteRate", &RatePopup::_minStarsCountToCompleteRate)
        .Field("_timeToShowNotRated", &RatePopup::_timeToShowNotRated)
        .Field("_notRateButton", &RatePopup::_notRateButton)
        .Field("_notRatedCanvasGroup", &RatePopup::_notRatedCanvasGroup)
        .Field("_rateSwitcher", &RatePopup::_rateSwitcher)
        .Field("_starClickAnimation", &RatePopup::_starClickAnimation)
        .Field("_rateButton", &RatePopup::_rateButton)
        .Field("_exts", &RatePopup::_exts);

} // namespace qv
