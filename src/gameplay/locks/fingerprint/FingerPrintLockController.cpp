/*
 * Runs the lock in two phases that share _currentCode, _createdHints and _enteredCode. SetSettings
 * draws a random code, puts prints on its buttons, creates a hint slot per digit and starts the
 * finder with the keypad off. Completed scans fill the slots, and once none is at its default,
 * TryStopFinder puts the finder away and turns the keypad on. Number presses then build the entry,
 * and enter compares it with the code: a match ends the game, a mismatch starts a timed lockout
 * that clears the entry.
 */
#include "gameplay/locks/fingerprint/FingerPrintLockController.h"

#include <algorithm>

#include "core/math/collections/ListUtills.h"
#include "core/singletons/DelayManager.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/locks/fingerprint/ClickableButtonsController.h"
#include "gameplay/locks/fingerprint/FingerPrintButton.h"
#include "gameplay/locks/fingerprint/FingerPrintFinder.h"
#include "gameplay/locks/fingerprint/FingerPrintHintElement.h"
#include "gameplay/locks/screens/LockScreenBase.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/text/Text.h"
#include "services/haptics/TapticManager.h"
#include "core/content/ConfigLookup.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

int FingerPrintLockController::Shake() {
    // A function-local static is initialised once, so the name is hashed on the first call only.
    static const int id = engine::Animator::StringToHash("Shake");
    return id;
}

int FingerPrintLockController::PaperCompleteIdleAnimationName() {
    static const int id = engine::Animator::StringToHash("CompleteIdle");
    return id;
}

void FingerPrintLockController::SetSettings(std::shared_ptr<BaseLockSettings> settings) {
    BaseLockController::SetSettings(settings);
    auto fingerprint = std::dynamic_pointer_cast<FingerPrintLockSettings>(settings);
    // A second call while subscribed stops here; otherwise it would draw another code and
    // subscribe the handlers twice.
    if (!fingerprint || _isSubscribed) return;
    // Digits are erased from this copy as they are drawn, which leaves AvailableNumbers whole.
    std::vector<int> numbers = AvailableNumbers;
    for (size_t i = 0; i < _fingerPrintButtons.size(); ++i) {
        FingerPrintButton* button = _fingerPrintButtons[i].Get();
        if (!button) continue;
        // The index follows the list position, counting from 1, and a missing entry keeps its
        // place: with the second of three missing, the others become 1 and 3.
        button->SetIndex(static_cast<int>(i) + 1);
        button->OnDownEvent.Subscribe(this, &FingerPrintLockController::NumberOnOnDownEvent);
    }
    // Only digits that have a button can be printed.
    numbers.erase(std::remove_if(numbers.begin(), numbers.end(),
                                 [this](int digit) {
                                     // Digit d belongs to list entry d - 1. Testing for less than
                                     // 1 first keeps the cast and the index from seeing zero or a
                                     // negative: with nine buttons, 0 and 10 are both dropped.
                                     return digit < 1 || static_cast<size_t>(digit) > _fingerPrintButtons.size() ||
                                            !_fingerPrintButtons[static_cast<size_t>(digit - 1)];
                                 }),
                  numbers.end());
    int count = fingerprint->NumbersCount;
    const int available = static_cast<int>(numbers.size());
    if (count < 1 || count > available) {
        engine::Log::Error("FingerPrintLockController: a code of " + std::to_string(count) + " digits on '" +
                           gameObject()->GetName() + "', which has " + std::to_string(available) +
                           " digits with buttons; the code takes " + std::to_string(std::clamp(count, std::min(1, available), available)));
        // The lower bound is 1, or 0 when no digit is available, so it can't exceed the upper one.
        // With 5 available, 8 becomes 5 and 0 becomes 1; with none available the count is 0 and
        // the code stays empty.
        count = std::clamp(count, std::min(1, available), available);
    }
    _currentCode.clear();
    for (int n = 0; n < count; ++n) {
        int position = 0;
        const int digit = ListUtills::GetRandomElement(numbers, &position);
        // A digit takes one character, '0' plus its value, so string positions and hint slots
        // match for digits 1 to 9.
        _currentCode += static_cast<char>('0' + digit);
        _fingerPrintButtons[static_cast<size_t>(digit - 1)]->SwitchFingerPrintActivity(true);
        // Prevents the same entry from being drawn twice. If AvailableNumbers has no duplicates,
        // the code has none either, and looking up a digit in it gives a single slot.
        numbers.erase(numbers.begin() + position);
        FingerPrintHintElement* hint =
            _fingerPrintHintTemplate ? engine::Instantiate(_fingerPrintHintTemplate.get(), _hintRoot.Get()) : nullptr;
        if (hint) {
            hint->gameObject()->SetActive(true);
            hint->SetText();
        }
        // Appended even when no hint was created, so slot n still belongs to character n of the
        // code and the size still equals the code's length.
        _createdHints.emplace_back(hint);
    }
    // Has to follow the loop, because the padding is derived from the number of slots: four slots
    // show "____".
    SetEnteredCode("");
    _isSubscribed = true;
    if (FingerPrintFinder* finder = _finderPrintFinder.Get()) {
        // Subscribed before Initialize, which may already raise this event from its first probe.
        finder->OnCollideButton.Subscribe(this, &FingerPrintLockController::FinderPrintFinderOnOnCollideButton);
        finder->Initialize();
    }
    if (ClickableGameButton* enter = _enterGameButton.Get())
        enter->OnDownEvent.Subscribe(this, &FingerPrintLockController::EnterGameButtonOnOnDownEvent);
    if (ClickableGameButton* remove = _removeGameButton.Get())
        remove->OnDownEvent.Subscribe(this, &FingerPrintLockController::RemoveGameButtonOnOnDownEvent);
    if (ClickableButtonsController* keypad = _clickableButtonsController.Get()) keypad->Dispose();
    SwitchPaperActivity(false);
}

void FingerPrintLockController::ShowLockScreen() {
    _tapticSettings = ConfigLookup::Get<TapticSettings>();
    // The base version takes over when ShowScreen returns a false result.
    if (!ScreensManager::Instance()->ShowScreen<FingerprintLockScreen>(nullptr, ContinueWhenScreenShown()))
        BaseLockController::ShowLockScreen();
}

void FingerPrintLockController::EndGame(bool isOpenLock, bool isSkipped) {
    if (IsEnded()) return;
    BaseLockController::EndGame(isOpenLock, isSkipped);
    if (FingerPrintFinder* finder = _finderPrintFinder.Get()) finder->Dispose();
}

void FingerPrintLockController::StopLock() {
    // Stopping the routine keeps EndLockout from turning the keypad back on after the Dispose
    // below.
    _lockoutRoutine.Stop();
    _lockoutRoutine = {};
    if (FingerPrintFinder* finder = _finderPrintFinder.Get()) finder->Dispose();
    if (ClickableButtonsController* keypad = _clickableButtonsController.Get()) keypad->Dispose();
}

int FingerPrintLockController::EmptyNumbersCount() const {
    // Both sizes are converted before subtracting, so an entry longer than the slots gives a
    // negative number instead of wrapping around.
    return static_cast<int>(_createdHints.size()) - static_cast<int>(_enteredCode.size());
}

void FingerPrintLockController::SetEnteredCode(const std::string& code) {
    // Stored first because EmptyNumbersCount reads it for the padding below: "12" with four slots
    // gives 2 and shows "12__". The max with 0 keeps a negative count from becoming a huge string
    // length.
    _enteredCode = code;
    if (engine::Text* text = _enteredCodeText.Get())
        text->SetText(code + std::string(static_cast<size_t>(std::max(0, EmptyNumbersCount())), '_'));
}

void FingerPrintLockController::SwitchPaperActivity(bool isActive) {
    if (engine::Behaviour* outline = _paperOutline.Get()) outline->SetEnabled(isActive);
    if (isActive)
        if (engine::Animator* paper = _paperAnimator.Get()) paper->SetTrigger(PaperCompleteIdleAnimationName());
}

void FingerPrintLockController::FinderPrintFinderOnOnCollideButton(FingerPrintButton* button) {
    if (IsEnded() || !button || !button->IsTargetButton()) return;
    // The digit's position in the code selects its slot: for the code "382", button 8 fills slot
    // 1, the second one.
    const size_t slot = _currentCode.find(static_cast<char>('0' + button->Index()));
    if (slot == std::string::npos || slot >= _createdHints.size()) return;
    FingerPrintHintElement* hint = _createdHints[slot].Get();
    // A slot that already shows its digit is not scanned again.
    if (!hint || !hint->IsDefault()) return;
    FingerPrintFinder* finder = _finderPrintFinder.Get();
    if (!finder) return;
    // The callback runs later, when the scan completes, and these objects may be gone by then. It
    // therefore captures references and tests them instead of holding raw pointers.
    engine::Ref<FingerPrintLockController> self(this);
    engine::Ref<FingerPrintButton> scanned(button);
    engine::Ref<FingerPrintHintElement> slotHint(hint);
    finder->Scan(button, [self, scanned, slotHint] {
        if (!self || self->IsEnded()) return;
        // Clears the target flag, so later probes of this button are ignored by the handler above.
        if (scanned) scanned->SwitchFingerPrintActivity(false);
        if (slotHint && scanned) slotHint->SetText(std::string(1, static_cast<char>('0' + scanned->Index())), false);
        // Must follow SetText, since it looks for slots still at their default. On the last print
        // it disposes the finder from inside the finder's own completion handler, whose attempt to
        // resume probing then does nothing.
        self->TryStopFinder();
        if (self->_tapticSettings) TapticManager::Instance()->Impact(self->_tapticSettings->FingerprintLockOpenNumber());
    });
}

void FingerPrintLockController::TryStopFinder() {
    for (const auto& hint : _createdHints)
        if (hint && hint->IsDefault()) return;
    if (FingerPrintFinder* finder = _finderPrintFinder.Get()) finder->Dispose();
    if (ClickableButtonsController* keypad = _clickableButtonsController.Get()) keypad->Initialize();
    SwitchPaperActivity(true);
    OnPrintsFound.Invoke();
}

void FingerPrintLockController::NumberOnOnDownEvent(ClickableGameButton* button) {
    // A full entry takes no more digits: with four slots, a fifth press changes nothing and
    // doesn't raise OnButtonClicked.
    if (IsEnded() || EmptyNumbersCount() <= 0) return;
    if (auto* digit = dynamic_cast<FingerPrintButton*>(button))
        SetEnteredCode(_enteredCode + static_cast<char>('0' + digit->Index()));
    OnButtonClicked.Invoke();
}

void FingerPrintLockController::RemoveGameButtonOnOnDownEvent(ClickableGameButton*) {
    // The empty check also keeps size() - 1 below from wrapping around.
    if (IsEnded() || _enteredCode.empty()) return;
    SetEnteredCode(_enteredCode.substr(0, _enteredCode.size() - 1));
}

void FingerPrintLockController::EnterGameButtonOnOnDownEvent(ClickableGameButton*) {
    if (IsEnded() || IsLockedOut()) return;
    SetTimerActive(false);
    // When the press came through the keypad, this runs inside that press and releases the enter
    // button too. Tracking then stays off until EndLockout.
    if (ClickableButtonsController* keypad = _clickableButtonsController.Get()) keypad->Dispose();
    engine::Text* display = _enteredCodeText.Get();
    // The strings are compared whole, so an incomplete entry, such as "38" for "382", counts as
    // wrong.
    if (_enteredCode == _currentCode) {
        if (display) display->color = _rightColor;
        EndGame(true, false);
        return;
    }
    if (engine::Animator* animator = _enteredCodeAnimator.Get()) animator->SetTrigger(Shake());
    if (display) display->color = _wrongColor;
    engine::Ref<FingerPrintLockController> self(this);
    // The handle is kept so that StopLock can cancel the lockout before it runs out.
    _lockoutRoutine = DelayManager::Instance()->ExecuteInTime(_timeOfColorChanged, [self] {
        if (self) self->EndLockout();
    });
}

void FingerPrintLockController::EndLockout() {
    _lockoutRoutine = {};
    // The lockout belongs to its attempt: an ended lock stays ended.
    if (IsEnded()) return;
    if (engine::Text* display = _enteredCodeText.Get()) display->color = _defaultColor;
    SetTimerActive(true);
    // The rejected entry is cleared before the keypad comes back on, so the next press starts a
    // new one.
    SetEnteredCode("");
    if (ClickableButtonsController* keypad = _clickableButtonsController.Get()) keypad->Initialize();
}

void FingerPrintLockController::UnsubscribeAll() {
    if (!_isSubscribed) return;
    // With the flag cleared, a further call returns at once.
    _isSubscribed = false;
    // Each Action built here has to name the same object and method as the one subscribed in
    // SetSettings.
    for (const auto& button : _fingerPrintButtons)
        if (button)
            button->OnDownEvent.Unsubscribe(engine::Action<ClickableGameButton*>(this, &FingerPrintLockController::NumberOnOnDownEvent));
    if (FingerPrintFinder* finder = _finderPrintFinder.Get())
        finder->OnCollideButton.Unsubscribe(
            engine::Action<FingerPrintButton*>(this, &FingerPrintLockController::FinderPrintFinderOnOnCollideButton));
    if (ClickableGameButton* enter = _enterGameButton.Get())
        enter->OnDownEvent.Unsubscribe(engine::Action<ClickableGameButton*>(this, &FingerPrintLockController::EnterGameButtonOnOnDownEvent));
    if (ClickableGameButton* remove = _removeGameButton.Get())
        remove->OnDownEvent.Unsubscribe(
            engine::Action<ClickableGameButton*>(this, &FingerPrintLockController::RemoveGameButtonOnOnDownEvent));
}

void FingerPrintLockController::OnDestroy() {
    BaseLockController::OnDestroy();
    UnsubscribeAll();
}

const engine::TypeRegistration FingerPrintLockController::reflection =
    engine::TypeBuilder<FingerPrintLockController, BaseLockController>()
        .Field("AvailableNumbers", &FingerPrintLockController::AvailableNumbers)
        .Field("_hintRoot", &FingerPrintLockController::_hintRoot)
        .Field("_enteredCodeText", &FingerPrintLockController::_enteredCodeText)
        .Field("_fingerPrintHintTemplate", &FingerPrintLockController::_fingerPrintHintTemplate)
        .Field("_fingerPrintButtons", &FingerPrintLockController::_fingerPrintButtons)
        .Field("_finderPrintFinder", &FingerPrintLockController::_finderPrintFinder)
        .Field("_enterGameButton", &FingerPrintLockController::_enterGameButton)
        .Field("_removeGameButton", &FingerPrintLockController::_removeGameButton)
        .Field("_clickableButtonsController", &FingerPrintLockController::_clickableButtonsController)
        .Field("_timeOfColorChanged", &FingerPrintLockController::_timeOfColorChanged)
        .Field("_defaultColor", &FingerPrintLockController::_defaultColor)
        .Field("_wrongColor", &FingerPrintLockController::_wrongColor)
        .Field("_rightColor", &FingerPrintLockController::_rightColor)
        .Field("_enteredCodeAnimator", &FingerPrintLockController::_enteredCodeAnimator)
        .Field("_paperAnimator", &FingerPrintLockController::_paperAnimator)
        .Field("_paperOutline", &FingerPrintLockController::_paperOutline);

} // namespace qv
