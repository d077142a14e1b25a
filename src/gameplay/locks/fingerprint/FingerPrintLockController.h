#pragma once
// The fingerprint lock: a code of distinct digits is drawn for the attempt and its buttons
// carry prints. The scanner reveals the digits on the paper; once all are found the keypad
// takes presses. A wrong code shakes the display red and blocks the keypad for a moment with
// the countdown paused; the right code opens the lock.

#include <string>
#include <vector>

#include "gameplay/locks/BaseLockController.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
class Animator;
class Behaviour;
class Text;
class Transform;
} // namespace engine

namespace qv {

class ClickableButtonsController;
class ClickableGameButton;
class FingerPrintButton;
class FingerPrintFinder;
class FingerPrintHintElement;
class TapticSettings;

class FingerPrintLockController : public BaseLockController {
public:
    static int Shake();
    static int PaperCompleteIdleAnimationName();

    // After a digit press is accepted; once all prints are found.
    engine::Event<> OnButtonClicked;
    engine::Event<> OnPrintsFound;

    std::string CameraType() const override { return "OpenFingerPrintLock"; }
    std::string LoseType() const override { return "fingerprint_lock_lose"; }
    qv::TutorialType TutorialType() const override { return qv::TutorialType::OpenFingerprintLock; }

    void SetSettings(std::shared_ptr<BaseLockSettings> settings) override;
    void ShowLockScreen() override;
    void EndGame(bool isOpenLock, bool isSkipped) override;

    int EmptyNumbersCount() const;
    const std::string& EnteredCode() const { return _enteredCode; }
    void SetEnteredCode(const std::string& code);
    const std::string& CurrentCode() const { return _currentCode; }
    const std::vector<engine::Ref<FingerPrintHintElement>>& CreatedHints() const { return _createdHints; }
    // Between a wrong code and the end of its lockout.
    bool IsLockedOut() const { return !_lockoutRoutine.IsEmpty(); }
    void SwitchPaperActivity(bool isActive);

    void FinderPrintFinderOnOnCollideButton(FingerPrintButton* button);
    void NumberOnOnDownEvent(ClickableGameButton* button);
    void EnterGameButtonOnOnDownEvent(ClickableGameButton* button);
    void RemoveGameButtonOnOnDownEvent(ClickableGameButton* button);
    void TryStopFinder();

    void OnDestroy() override;

    // Editor data.
    std::vector<int> AvailableNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9};
    engine::Ref<engine::Transform> _hintRoot;
    engine::Ref<engine::Text> _enteredCodeText;
    std::shared_ptr<FingerPrintHintElement> _fingerPrintHintTemplate;
    std::vector<engine::Ref<FingerPrintButton>> _fingerPrintButtons;
    engine::Ref<FingerPrintFinder> _finderPrintFinder;
    engine::Ref<ClickableGameButton> _enterGameButton;
    engine::Ref<ClickableGameButton> _removeGameButton;
    engine::Ref<ClickableButtonsController> _clickableButtonsController;
    float _timeOfColorChanged = 1.5f;
    engine::Color _defaultColor{1, 1, 1, 1};
    engine::Color _wrongColor{1, 0, 0, 1};
    engine::Color _rightColor{0, 1, 0, 1};
    engine::Ref<engine::Animator> _enteredCodeAnimator;
    engine::Ref<engine::Animator> _paperAnimator;
    engine::Ref<engine::Behaviour> _paperOutline;

protected:
    void StopLock() override;

private:
    static const engine::TypeRegistration reflection;
    void EndLockout();
    void UnsubscribeAll();

    std::vector<engine::Ref<FingerPrintHintElement>> _createdHints;
    std::string _enteredCode;
    std::string _currentCode;
    std::shared_ptr<TapticSettings> _tapticSettings;
    engine::RoutineHandle _lockoutRoutine;
    bool _isSubscribed = false;
};

} // namespace qv
