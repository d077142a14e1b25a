// The fingerprint lock on the fixture level: the code drawn under a seed, the scan order, the
// keypad (a full entry, delete, a wrong code and its lockout) and a win by finger.
#include <gtest/gtest.h>

#include <set>

#include "gameplay/locks/LockLevelFixture.h"
#include "gameplay/locks/fingerprint/ClickableButtonsController.h"
#include "gameplay/locks/fingerprint/FingerPrintButton.h"
#include "gameplay/locks/fingerprint/FingerPrintFinder.h"
#include "gameplay/locks/fingerprint/FingerPrintHintElement.h"
#include "gameplay/locks/fingerprint/FingerPrintLockController.h"
#include "platform/engine/basics/Random.h"
#include "platform/ui/text/Text.h"

using namespace qv;

namespace {

// Drives the fingerprint lock through its controller. Start fixes the seed and the number of
// digits, walks into the door and keeps the controller; after that a test either scans the prints
// with scripted touches or calls RevealAll to reach the keypad at once, then enters digits with
// Press or with taps. The lock pointer is raw and belongs to the running attempt, so it is stale
// once the attempt finishes or the fixture is torn down.
class FingerprintLock : public qvtest::LockLevelFixture {
protected:
    // The seed and the digit count go in before the door is entered, because the code is drawn
    // while the lock starts; seeding later would leave the drawn code to chance.
    void Start(int digits) {
        engine::Random::InitState(1234);
        auto* door = Door<OpenFingerPrintLockTrigger>("FingerprintDoor");
        door->_lockSettings->NumbersCount = digits;
        StartLock(door);
        lock = LockAs<FingerPrintLockController>();
        ASSERT_NE(lock, nullptr);
    }
    // Takes '1' to '9' only: '1' is index 0 and '9' index 8, while '0' would wrap round to a huge
    // index.
    FingerPrintButton* Button(char digit) const { return lock->_fingerPrintButtons[static_cast<size_t>(digit - '1')].Get(); }
    std::string Display() const { return lock->_enteredCodeText->text; }
    void Press(ClickableGameButton* button) { lock->NumberOnOnDownEvent(button); }
    // Finds every print at once, as a finished search leaves the lock.
    void RevealAll() {
        // The slot of a digit is its position in the code, which find gives unambiguously because
        // the digits are distinct: in 573 the 7 switches off button index 6 and fills hint 1.
        for (char digit : lock->CurrentCode()) {
            Button(digit)->SwitchFingerPrintActivity(false);
            lock->CreatedHints()[lock->CurrentCode().find(digit)]->SetText(std::string(1, digit), false);
        }
        // Comes last: with no print left to find, the finder can stop and the keypad starts taking
        // clicks.
        lock->TryStopFinder();
    }
    FingerPrintLockController* lock = nullptr;
};

TEST_F(FingerprintLock, TheCodeIsDrawnOnceUnderASeedWithDistinctPrintedDigits) {
    Start(3);
    const std::string code = lock->CurrentCode();
    ASSERT_EQ(code.size(), 3u);
    EXPECT_EQ(std::set<char>(code.begin(), code.end()).size(), 3u);
    for (char digit = '1'; digit <= '9'; ++digit)
        EXPECT_EQ(Button(digit)->IsTargetButton(), code.find(digit) != std::string::npos) << digit;
    ASSERT_EQ(lock->CreatedHints().size(), 3u);
    for (const auto& hint : lock->CreatedHints()) EXPECT_TRUE(hint->IsDefault());
    EXPECT_EQ(Display(), "___");
    EXPECT_FALSE(lock->_clickableButtonsController->CanTrackClick()) << "the keypad waits for the prints";
    TearDown();
    SetUp();
    Start(3);
    EXPECT_EQ(lock->CurrentCode(), code) << "the same seed draws the same code";
}

// Twelve distinct digits cannot come from nine buttons, so the count drops to 9 and an error is
// logged; the lock still starts.
TEST_F(FingerprintLock, MoreDigitsThanButtonsIsRefusedAndClamped) {
    Start(12);
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(lock->CurrentCode().size(), 9u);
}

TEST_F(FingerprintLock, ScanningTheThirdDigitFirstRevealsTheThirdSlot) {
    Start(3);
    const char third = lock->CurrentCode()[2];
    const engine::Vector3 target = Button(third)->transform()->position();
    TouchDown(lock->_finderPrintFinder->_inputReader.Get(), ScreenOf(target));
    Seconds(1.0);
    EXPECT_FALSE(lock->CreatedHints()[2]->IsDefault());
    EXPECT_EQ(lock->CreatedHints()[2]->Text(), std::string(1, third));
    // The print fills the slot of its own position in the code and not the first free one, so
    // scanning out of order leaves slots 0 and 1 untouched.
    EXPECT_TRUE(lock->CreatedHints()[0]->IsDefault());
    EXPECT_TRUE(lock->CreatedHints()[1]->IsDefault());
    EXPECT_FALSE(Button(third)->IsTargetButton());
    TouchUp(lock->_finderPrintFinder->_inputReader.Get());
}

TEST_F(FingerprintLock, TheKeypadTakesTheCodeOnceFullDeletesAndLocksOutAfterAWrongOne) {
    Start(3);
    RevealAll();
    EXPECT_TRUE(lock->_clickableButtonsController->CanTrackClick());
    int clicks = 0;
    lock->OnButtonClicked.Subscribe([&] { ++clicks; });
    const std::string code = lock->CurrentCode();
    // The smallest digit outside the code; three digits can rule out at most 1, 2 and 3, so the
    // search ends at 4 at the latest and the digit has a button.
    char other = '1';
    while (code.find(other) != std::string::npos) ++other;

    Press(Button(code[0]));
    EXPECT_EQ(Display(), std::string(1, code[0]) + "__");
    Press(Button(code[1]));
    Press(Button(other));
    Press(Button(code[2])); // a fourth digit
    EXPECT_EQ(lock->EnteredCode(), std::string() + code[0] + code[1] + other);
    EXPECT_EQ(clicks, 3) << "the ignored digit raises nothing";
    lock->RemoveGameButtonOnOnDownEvent(nullptr);
    EXPECT_EQ(lock->EnteredCode(), code.substr(0, 2));

    lock->EnterGameButtonOnOnDownEvent(nullptr); // two digits of three: wrong
    EXPECT_EQ(lock->_enteredCodeText->color, lock->_wrongColor);
    EXPECT_FALSE(lock->IsTimerActive());
    EXPECT_FALSE(lock->_clickableButtonsController->CanTrackClick());
    const float left = lock->GameTime();
    Seconds(1.4);
    EXPECT_EQ(lock->GameTime(), left) << "the countdown waits out the lockout";
    // These 12 frames follow the 84 above, which places the end of the lockout between 1.4 and 1.6
    // seconds.
    Seconds(0.2);
    EXPECT_TRUE(lock->IsTimerActive());
    EXPECT_EQ(lock->_enteredCodeText->color, lock->_defaultColor);
    EXPECT_EQ(lock->EnteredCode(), "");
    EXPECT_TRUE(lock->_clickableButtonsController->CanTrackClick());

    for (char digit : code) Press(Button(digit));
    lock->EnterGameButtonOnOnDownEvent(nullptr);
    EXPECT_EQ(lock->_enteredCodeText->color, lock->_rightColor);
    EXPECT_TRUE(lock->IsEnded());
    EXPECT_TRUE(lock->IsOpen());
}

TEST_F(FingerprintLock, ALockoutRunningOutAfterASkipChangesNothing) {
    Start(2);
    RevealAll();
    // Nothing has been entered, and an empty entry counts as a wrong code, which is the quickest
    // way into a lockout.
    lock->EnterGameButtonOnOnDownEvent(nullptr);
    ASSERT_TRUE(lock->IsLockedOut());
    engine::Ref<FingerPrintLockController> skipped(lock);
    lock->SkipLock();
    EXPECT_FALSE(skipped->IsLockedOut()) << "the end cancels the lockout";
    EXPECT_FALSE(skipped->_clickableButtonsController->CanTrackClick());
    EXPECT_FALSE(skipped->_finderPrintFinder->IsInitialized());
    // Two seconds, longer than the lockout lasts, so a timer left over from it would fire inside
    // the loop.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (skipped) EXPECT_FALSE(skipped->IsTimerActive()) << "the countdown of a skipped lock stays stopped";
    }
    EXPECT_TRUE(Door<OpenFingerPrintLockTrigger>("FingerprintDoor")->IsOpened());
    EXPECT_NE(level->CurrentState(), CommonLevelState::Finished);
}

TEST_F(FingerprintLock, AFingerScansEveryPrintThenTypesTheCode) {
    Start(3);
    CommonInputReader* reader = lock->_finderPrintFinder->_inputReader.Get();
    const std::string code = lock->CurrentCode();
    // The scanner rests off the board; a finger anywhere on the touch area picks it up.
    engine::Vector2 at(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.25f);
    TouchDown(reader, at);
    ASSERT_TRUE(lock->_finderPrintFinder->IsDragging());
    // Each move starts where the last one ended, so the finger makes one unbroken drag, and the 48
    // frames of rest give the scan time to finish on that print.
    for (char digit : code) {
        const engine::Vector2 to = ScreenOf(Button(digit)->transform()->position());
        TouchMove(at, to, 10);
        at = to;
        Seconds(0.8);
    }
    TouchUp(reader);
    for (const auto& hint : lock->CreatedHints()) EXPECT_FALSE(hint->IsDefault());
    ASSERT_TRUE(lock->_clickableButtonsController->CanTrackClick());
    for (char digit : code) {
        script->Tap(NextFrame(), ScreenOf(Button(digit)->transform()->position()));
        Frames(3);
    }
    EXPECT_EQ(lock->EnteredCode(), code);
    script->Tap(NextFrame(), ScreenOf(lock->_enterGameButton->transform()->position()));
    Frames(3);
    EXPECT_TRUE(lock->IsEnded());
    EXPECT_TRUE(lock->IsOpen());
    FinishAttempt();
    EXPECT_TRUE(Door<OpenFingerPrintLockTrigger>("FingerprintDoor")->IsOpened());
}

} // namespace
