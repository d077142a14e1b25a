/*
 * Pays out a win and leads on to the next level. Initialize decides whether the multiplied reward
 * is offered, and Show computes the reward and wires the buttons and the skin controller. Either
 * button ends in Collect, which adds the currency; then Continue waits, lets a completed skin be
 * presented, and Finish asks for an interstitial and creates the next level. Callbacks carry the
 * _showId of their show and are dropped once a newer one has begun, while _isCollecting and
 * _isFinished let the payout and the ending run once per show.
 */
#include "gameplay/screens/FinishWinScreen.h"

#include "audio/SfxAudioSystem.h"
#include "gameplay/conditions/ExistingService.h"
#include "core/content/ConfigLookup.h"
#include "core/time/LocalStatisticsSaveData.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/screens/GameSettings.h"
#include "gameplay/screens/ProgressSkinScreen.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "services/ads/AdvertisementManager.h"
#include "services/rate/RateManager.h"
#include "services/haptics/TapticManager.h"
#include "ui/TextFormatValue.h"
#include "ui/controls/ScreenControlElementBase.h"
#include "ui/screens/CommonUniversalScreen.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {

constexpr const char* MainCurrencyType = "Main";

// Takes a pointer to the getter, so each button names only its own feedback; without taptic
// settings there is no impact.
void Impact(ImpactFeedback (TapticSettings::*which)() const) {
    if (auto settings = ConfigLookup::Get<TapticSettings>()) TapticManager::Instance()->Impact(((*settings).*which)());
}

} // namespace

void FinishWinScreen::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    ScreenBase::Initialize(std::move(data));
    // The counter is saved and counts wins across sessions. It advances before the frequency is
    // checked, so wins count even when the content value is unusable.
    int n = ++LocalStatisticsSaveData::RewardButtonLevelNumber;
    const int frequency = _rewardLevelShowFrequency;
    // Also keeps the modulo below from dividing by zero.
    if (frequency <= 0) {
        engine::Log::Error("FinishWinScreen: the reward button frequency must be at least 1 (it is " +
                           std::to_string(frequency) + "); the multiplied reward is not offered");
        _isRewardButtonShown = false;
        _rewardXButton.SwitchActivity(false, false);
        return;
    }
    ProgressSkinUiController* skin = _skinUiController.Get();
    // A win that completes the progress skin has enough on screen: the button moves to the next win.
    if (skin && skin->IsNextFillIsFinal() && n % frequency == 0) {
        // Takes this win back out of the saved count. With frequency 3 and a count going from 2 to
        // 3, the count returns to 2 and the button stays hidden; the next win makes it 3 again and
        // shows it.
        --LocalStatisticsSaveData::RewardButtonLevelNumber;
        --n;
    }
    _isRewardButtonShown = n % frequency == 0;
    _rewardXButton.SwitchActivity(_isRewardButtonShown, false);
}

void FinishWinScreen::Show() {
    ScreenBase::Show();
    // A new id makes callbacks still pending from an earlier show fail their comparison, so they
    // cannot pay or finish in this one.
    ++_showId;
    _isCollecting = false;
    _isFinished = false;
    // Drops what an earlier show subscribed, as the tokens are about to be overwritten.
    Unwire();
    engine::Ref<FinishWinScreen> self(this);
    if (engine::Button* next = _nextButton.Get()) {
        _wiredNext = next;
        _nextToken = next->onClick.Subscribe([self] {
            if (self) self->OnNextClicked();
        });
    }
    if (engine::Button* special = _specialRewardButton.Get()) {
        _wiredSpecial = special;
        _specialToken = special->onClick.Subscribe([self] {
            if (self) self->OnSpecialRewardClicked();
        });
    }

    // Without a levels manager or a current level the count is 0, and the screen still opens with
    // a zero reward.
    LevelBase* level = (ExistingService<CommonLevelsManager>() ? ExistingService<CommonLevelsManager>()->GetCurrentLevel<LevelBase>() : nullptr);
    const int count = level ? level->FinishedCharactersCount : 0;
    std::shared_ptr<GameSettings> settings = ConfigLookup::Get<GameSettings>();
    if (!settings) engine::Log::Error("FinishWinScreen: no GameSettings; the win gives no currency");
    // The base reward, before any multiplier: 12 finished characters at 5 each give 60. Collect
    // reads this stored value, so it must be set before a button can be tapped.
    _finishedCharactersReward = count * (settings ? settings->MainCurrencyPerFinishedCharacter : 0);
    if (engine::Text* text = _finishedCharactersCurrencyText.Get())
        text->SetText(TextFormatValue::Format(_rewardCurrencyTextFormat, {_finishedCharactersReward}));
    if (engine::Text* text = _finishedCharactersCountText.Get()) text->SetText(TextFormatValue::Format(_countTextFormat, {count}));
    if (_showSound) SfxAudioSystem::Instance()->Play(_showSound);

    ProgressSkinUiController* skin = _skinUiController.Get();
    // The rate popup is skipped when the next fill completes the skin, so the two do not compete
    // for the player.
    if (!skin || !skin->IsNextFillIsFinal()) RateManager::Instance()->TryShowRatePopup();
    if (skin) {
        _wiredSkin = skin;
        _showProgressToken = skin->OnShowProgressScreen.Subscribe([self] {
            if (!self) return;
            // Remembered for Finish, which then has to hide the popup once the interstitial has
            // answered.
            self->_shouldHideProgressSkinScreen = true;
            // The popup waits for the player's answer: this screen's hold must not cover it.
            if (self->_blockToken) ScreensManager::Instance()->UnBlockUi(self->_blockToken);
            // Zero means no hold, so Finish does not release the same token a second time.
            self->_blockToken = 0;
            for (const auto& element : self->controlElements)
                if (element) element->Hide();
        });
        // Completion may also be reported through the ShowProgress callback in Continue;
        // _isFinished lets the first of them through.
        _progressCompletedToken = skin->OnProgressScreenCompleted.Subscribe([self] {
            if (self) self->Finish();
        });
    }
}

void FinishWinScreen::Hide() {
    ScreenBase::Hide();
    Unwire();
}

// The plain reward is the multiplied one with a factor of 1, so both buttons share the same path
// and the same guard.
void FinishWinScreen::OnNextClicked() {
    Impact(&TapticSettings::NoThanksButtonFeedBack);
    Collect(1);
}

void FinishWinScreen::OnSpecialRewardClicked() {
    Impact(&TapticSettings::X5ButtonFeedBack);
    engine::Ref<FinishWinScreen> self(this);
    // The video can outlast this show, so its answer must match the show it was asked in.
    const int showId = _showId;
    AdvertisementManager::Instance()->ShowVideo(
        [self, showId](bool isSuccess) {
            // A refused video leaves the screen as it was (the ad manager tells the player).
            if (!isSuccess || !self || self->_showId != showId) return;
            // Looked up when the video ends; without settings the player still gets the plain
            // reward. Collect is not entered before this point, so after a refused video both
            // buttons still work.
            std::shared_ptr<GameSettings> settings = ConfigLookup::Get<GameSettings>();
            self->Collect(settings ? settings->WinRewardMultiplier : 1);
        },
        SnakeCaseScreenName());
}

void FinishWinScreen::Collect(int multiplier) {
    // The first caller wins: a tap on the next button while a video answer is pending takes the
    // plain reward, and the later answer adds nothing.
    if (_isCollecting) return;
    _isCollecting = true;
    // Converted before multiplying, so a large product does not overflow int. A reward of 60 with
    // multiplier 5 gives 300.
    const double amount = static_cast<double>(multiplier) * _finishedCharactersReward;
    engine::Ref<FinishWinScreen> self(this);
    const int showId = _showId;
    auto onEnd = [self, showId] {
        if (self && self->_showId == showId) self->Continue();
    };

    auto* universal = ScreensManager::Instance()->GetUniversalScreen<CommonUniversalScreen>();
    // Filled by TryGetCurrency; only its success matters here, as the animation finds the panel
    // again by currency type.
    CustomCurrencyAnimateInfo panel;
    if (!universal || !universal->TryGetCurrency(MainCurrencyType, panel)) {
        engine::Log::Warning(std::string("FinishWinScreen: ") +
                             (universal ? "the universal screen has no \"Main\" currency panel"
                                        : "there is no universal screen") +
                             "; the reward is added without its fly");
        MainMoneyHandler::Instance()->AddResource(amount);
        // The hold comes before onEnd, so the wait in Continue is covered just as it is after a
        // fly.
        HoldUiBlock();
        onEnd();
        return;
    }
    CurrencyAnimationSpawnInfo spawn;
    // Without the image the spawn info keeps its default position.
    if (engine::Image* image = _finishedCharactersImage.Get()) spawn.SpawnPosition = image->transform()->position();
    // The reward is added on the first arrival even when the screen has gone by then.
    universal->PlayCurrencyAnimation(MainCurrencyType, spawn, onEnd, [amount] { MainMoneyHandler::Instance()->AddResource(amount); });
    HoldUiBlock();
}

// Runs after the reward's fly, or at once when there was none. The id is taken again and checked
// after the delay and after the progress popup, as a new show may begin during either. Only Show
// changes it, so a hide alone does not stop the flow.
void FinishWinScreen::Continue() {
    engine::Ref<FinishWinScreen> self(this);
    const int showId = _showId;
    DelayManager::Instance()->ExecuteInTime(_delayToHide, [self, showId] {
        if (!self || self->_showId != showId) return;
        ProgressSkinUiController* skin = self->_skinUiController.Get();
        // Only a completed skin has something to present; otherwise the screen finishes straight
        // after the delay.
        if (!skin || !skin->IsCompleted()) {
            self->Finish();
            return;
        }
        skin->ShowProgress([self, showId] {
            if (self && self->_showId == showId) self->Finish();
        });
    });
}

// Reached from the delay, from the ShowProgress callback and from OnProgressScreenCompleted. The
// first call wins, so one win creates one level.
void FinishWinScreen::Finish() {
    if (_isFinished) return;
    _isFinished = true;
    // Copied and cleared here because the interstitial callback works only on captured values and
    // never touches this screen.
    bool hideProgressSkinScreen = _shouldHideProgressSkinScreen;
    _shouldHideProgressSkinScreen = false;
    engine::Ref<CommonProgressSkinScreen> popup = _skinUiController ? _skinUiController->_progressSkinScreen : nullptr;
    // Whatever the interstitial answers, the game goes on; the answer may come after this screen went.
    // The block is lifted by its hold, not by flag: a currency fly may hold Default as well.
    const ScreensManager::BlockToken block = _blockToken;
    // Ownership of the hold passes to the callback, so a later show of this screen can take a hold
    // of its own.
    _blockToken = 0;
    AdvertisementManager::Instance()->ShowInterstitial(SnakeCaseScreenName(), [hideProgressSkinScreen, popup, block](bool) {
        // The level is created while the UI is still blocked, and the popup is hidden last, so the
        // player cannot tap in between.
        if (LevelsManager* manager = LevelsManager::Get()) (void)manager->CreateLevel(nullptr);
        // The answer may arrive when the screens manager no longer exists; then there is nothing
        // left to unblock or hide.
        if (!ExistingService<ScreensManager>()) return;
        ScreensManager* screens = ScreensManager::Instance();
        screens->UnBlockUi(block);
        if (!hideProgressSkinScreen) return;
        // The popup known to the skin controller is preferred; if there was none, or it is gone by
        // now, the popup is found by its type.
        if (popup)
            screens->HidePopup(popup.Get());
        else
            screens->HidePopup<ProgressSkinScreen>();
    });
}

void FinishWinScreen::HoldUiBlock() {
    // Held by this screen: lifted when the game goes on, or by this screen's hide.
    // A hold left from an earlier show is replaced, never kept twice.
    ScreensManager* screens = ScreensManager::Instance();
    if (!screens) return;
    const ScreensManager::BlockToken previous = _blockToken;
    // The new hold is taken before the old one is released, so the UI is not open for a moment
    // between them.
    _blockToken = screens->BlockUi(ScreenBlockType::Default, this);
    screens->UnBlockUi(previous);
}

// Unsubscribes from the objects that were wired, not from the content fields, which are public and
// may point elsewhere by now. Clearing the references and tokens makes repeated calls harmless,
// which Show, Hide and OnDestroy rely on.
void FinishWinScreen::Unwire() {
    if (engine::Button* next = _wiredNext.Get()) next->onClick.Unsubscribe(_nextToken);
    if (engine::Button* special = _wiredSpecial.Get()) special->onClick.Unsubscribe(_specialToken);
    if (ProgressSkinUiController* skin = _wiredSkin.Get()) {
        skin->OnShowProgressScreen.Unsubscribe(_showProgressToken);
        skin->OnProgressScreenCompleted.Unsubscribe(_progressCompletedToken);
    }
    _wiredNext = _wiredSpecial = nullptr;
    _wiredSkin = nullptr;
    _nextToken = _specialToken = _showProgressToken = _progressCompletedToken = 0;
}

void FinishWinScreen::OnDestroy() {
    Unwire();
    ScreenBase::OnDestroy();
}

// GameSettings has no source file of its own here, so its fields are registered beside the screen
// that reads them.
QV_REFLECT_TYPE(GameSettings, engine::ScriptableObject)
    .Field("MainCurrencyPerFinishedCharacter", &GameSettings::MainCurrencyPerFinishedCharacter)
    .Field("WinRewardMultiplier", &GameSettings::WinRewardMultiplier);

const engine::TypeRegistration FinishWinScreen::reflection =
    engine::TypeBuilder<FinishWinScreen, ScreenBase>()
        .Field("_skinUiController", &FinishWinScreen::_skinUiController)
        .Field("_specialRewardButton", &FinishWinScreen::_specialRewardButton)
        .Field("_nextButton", &FinishWinScreen::_nextButton)
        .Field("_finishedCharactersCountText", &FinishWinScreen::_finishedCharactersCountText)
        .Field("_finishedCharactersCurrencyText", &FinishWinScreen::_finishedCharactersCurrencyText)
        .Field("_finishedCharactersImage", &FinishWinScreen::_finishedCharactersImage)
        .Field("_delayToHide", &FinishWinScreen::_delayToHide)
        .Field("_countTextFormat", &FinishWinScreen::_countTextFormat)
        .Field("_rewardCurrencyTextFormat", &FinishWinScreen::_rewardCurrencyTextFormat)
        .Field("_showSound", &FinishWinScreen::_showSound)
        .Field("_rewardLevelShowFrequency", &FinishWinScreen::_rewardLevelShowFrequency)
        .Field("_rewardXButton", &FinishWinScreen::_rewardXButton);

} // namespace qv
