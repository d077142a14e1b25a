#pragma once
// The screen after a win: the finished members and their reward, a multiplied reward for a
// rewarded video on every n-th win, the currency flying into the balance, the progress skin,
// then an interstitial and the next level.

#include <memory>
#include <string>

#include "economy/skins/ProgressSkinUiController.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/ScreenBase.h"

namespace engine {
class Button;
class Image;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AudioSystemUnit;
class ISkinReward;

class FinishWinScreenInfo : public ScreenBaseShowInfo, public IUiProgressSkinInfo {
public:
    std::shared_ptr<ISkinReward> Reward() const override { return _reward; }
    // The progress skin the win fills; may be empty.
    std::shared_ptr<ISkinReward> _reward;
};

class FinishWinScreen : public ScreenBase {
public:
    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    int FinishedCharactersReward() const { return _finishedCharactersReward; }
    bool IsRewardButtonShown() const { return _isRewardButtonShown; }
    // The reward times the multiplier flies into the main currency, then the flow goes on.
    void Collect(int multiplier);

    // Content data.
    engine::Ref<ProgressSkinUiController> _skinUiController;
    engine::Ref<engine::Button> _specialRewardButton;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Text> _finishedCharactersCountText;
    engine::Ref<engine::Text> _finishedCharactersCurrencyText;
    engine::Ref<engine::Image> _finishedCharactersImage;
    float _delayToHide = 1;
    std::string _countTextFormat = "x{0}";
    std::string _rewardCurrencyTextFormat = "+{0}";
    std::shared_ptr<AudioSystemUnit> _showSound;
    int _rewardLevelShowFrequency = 3;
    SceneObjectsSwitcher _rewardXButton;

private:
    static const engine::TypeRegistration reflection;
    void OnNextClicked();
    void OnSpecialRewardClicked();
    void Continue();
    void Finish();
    void HoldUiBlock();
    void Unwire();

    int _finishedCharactersReward = 0;
    bool _shouldHideProgressSkinScreen = false;
    bool _isRewardButtonShown = false;
    // Set once the reward was taken in this show, so a second tap collects nothing more.
    bool _isCollecting = false;
    bool _isFinished = false;
    int _showId = 0;
    int _blockToken = 0; // the screens manager's hold on the UI block during the reward

    engine::Ref<engine::Button> _wiredNext;
    engine::Ref<engine::Button> _wiredSpecial;
    engine::SubscriptionToken _nextToken = 0;
    engine::SubscriptionToken _specialToken = 0;
    engine::Ref<ProgressSkinUiController> _wiredSkin;
    engine::SubscriptionToken _showProgressToken = 0;
    engine::SubscriptionToken _progressCompletedToken = 0;
};

} // namespace qv
