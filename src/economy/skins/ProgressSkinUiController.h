#pragma once
// The bar on the win screen that fills towards the current progress skin by a fixed step per
// win (on real time), the buttons beside it (a video for one more step, a video for the skin,
// skip), and the popup that shows a finished skin on preview characters with Get (a video) and
// Skip. The gathered progress lives in the skin family; the bar only shows and adds to it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "platform/tween/Tween.h"
#include "economy/skins/ProgressSkinInfo.h"
#include "services/haptics/ImpactFeedback.h"
#include "ui/IScreenComponent.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/PopupBase.h"
#include "ui/screens/ScreensManager.h"

namespace engine {
class Button;
class Image;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CharacterSkinControllerBase;
class CommonProgressSkinScreen;
class ImageUniversal;
class ISkinReward;
class TextUniversal;

class IUiProgressSkinInfo {
public:
    virtual ~IUiProgressSkinInfo() = default;
    virtual std::shared_ptr<ISkinReward> Reward() const = 0;
};

class ProgressSkinSettings : public engine::ScriptableObject {
public:
    int ProgressForAdd = 20;
    std::string ProgressTextFormat = "{0}%";
    std::string AddProgressAdPlacement = "add_skin_progress_screen";
    std::string AddSkinAdPlacement = "add_skin_screen";

private:
    static const engine::TypeRegistration reflection;
};

struct CurrentSkinScreenSettings {
    int NumberScreenSkinSettings = 0;
    std::shared_ptr<ProgressSkinSettings> SkinSettings;
};

// The entry of `list` for the player's opened-skin-screens count (the first whose number is at
// least the count), else the last; null for an empty list. Kept in `cache` until it is cleared.
CurrentSkinScreenSettings* ChooseSkinScreenSettings(std::vector<CurrentSkinScreenSettings>& list,
                                                    CurrentSkinScreenSettings*& cache);
// The entry's settings, or the defaults without one.
const ProgressSkinSettings& SkinScreenSettingsOf(const CurrentSkinScreenSettings* entry);

// The gathered and required percent of a skin; a skin without a percent requirement reads as
// complete (a bar of 1) instead of dividing by zero.
float ProgressSkinFill(const ISkinReward& reward);

class ProgressSkinUiController : public engine::Behaviour, public IScreenComponent {
public:
    engine::Event<> OnShowProgressScreen;
    engine::Event<> OnProgressScreenCompleted;
    engine::Event<> OnCompleteFilling;

    void Create() override;
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // There is a target skin and one more step completes it.
    bool IsNextFillIsFinal();
    bool IsCompleted() const { return _isCompleted; }
    bool IsCollected() const { return _isCollected; }
    float TargetFillAmount() const { return _targetFillAmount; }
    bool IsTargetCompleted() const;
    // Without a popup: OnShowProgressScreen, then the callback. With one: the popup shows and
    // the flow ends in OnProgressScreenCompleted.
    virtual void ShowProgress(std::function<void()> callback);
    virtual void AddProgress();
    virtual void InvokeCompleteEvent();
    virtual void InvokeShowEvent();
    virtual void Refresh();
    // The skin is owned, used and its progress gone; then SkipReward drops the progress only.
    void CollectReward();
    void SkipReward();
    // The entry for the player's opened-skin-screens count, else the last; null for none.
    CurrentSkinScreenSettings* CurrentSkinScreenSetting();
    const std::shared_ptr<ISkinReward>& Reward() const { return _reward; }
    bool HasProgressSkinScreen() const { return _progressSkinScreen || !_progressSkinScreenType.empty(); }

    // Content data.
    engine::Ref<engine::Image> _progressImage;
    engine::Ref<engine::Image> _inverseProgressImage;
    engine::Ref<engine::Image> _rewardImage;
    engine::Ref<engine::Text> _progressText;
    // The text and illustration of the skin's type, set by the matching entry of _infos.
    engine::Ref<TextUniversal> _newSkinText;
    engine::Ref<ImageUniversal> _illustrationImage;
    ImpactFeedback _completeSkinProgressImpact = ImpactFeedback::Medium;
    SceneObjectsSwitcher _completedProgressSwitcher;
    engine::Ref<engine::Button> _addProgressButton;
    engine::Ref<engine::Button> _addSkinButton;
    engine::Ref<engine::Button> _skipButton;
    bool _isAutomaticControl = false;
    float _animationDelayToFill = 1;
    float _animationFillTime = 1;
    SceneObjectsSwitcher _emptyRewardSwitcher;
    engine::Ref<CommonProgressSkinScreen> _progressSkinScreen;
    // The popup by its class, for a popup the screens manager makes (a screen of its own).
    std::string _progressSkinScreenType;
    std::vector<CurrentSkinScreenSettings> _infoSkinScreenSettings;
    std::vector<ProgressSkinInfo> _infos;

private:
    static const engine::TypeRegistration reflection;
    void SetFill(float value);
    void SetText(int value);
    void RefreshWithAnimation();
    void StopAnimation();
    void Listen(bool isListening);
    void OnAddProgressClicked();
    void OnAddSkinClicked();
    void OnSkipClicked();
    int Step();
    const ProgressSkinSettings& Settings();

    std::shared_ptr<ISkinReward> _reward;
    CurrentSkinScreenSettings* _currentSkinSettings = nullptr;
    bool _isCompleted = false;
    bool _isCollected = true;
    float _targetFillAmount = 0;
    engine::RoutineHandle _delayFillRoutine;
    engine::Tween _fillTweener;
    std::function<void()> _showCallback;
    bool _hasInverseProgressImage = false;
    bool _isListening = false;
    int _showId = 0;
};

class CommonProgressSkinScreenInfo : public ScreenBaseShowInfo, public IUiProgressSkinInfo {
public:
    std::shared_ptr<ISkinReward> Reward() const override { return _reward; }
    std::shared_ptr<ISkinReward> _reward;
    std::function<void()> CompleteCallback;
    std::function<void()> CollectCallback;
    std::function<void()> SkipCallback;
};

class CommonProgressSkinScreen : public PopupBase {
public:
    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    void Show() override;
    void Hide() override;
    virtual void FinishCallback();
    virtual void CollectReward();
    // Closes the popup when it hides after completing.
    virtual void PreFinishCallback();
    bool IsGetAvailable() const { return !_isGranted; }

    // Content data.
    std::vector<engine::Ref<CharacterSkinControllerBase>> _characterSkinControllers;
    engine::Ref<engine::Button> _getButton;
    engine::Ref<engine::Button> _skipButton;
    std::string _addSkinAdPlacement = "add_skin_screen";
    float _invokeDelay = 0;
    bool _shouldHideAfterComplete = true;
    float _hideDelay = 0;
    bool _shouldDisableOtherSkins = true;
    engine::Ref<TextUniversal> _newSkinText;
    engine::Ref<ImageUniversal> _illustrationImage;
    std::vector<ProgressSkinInfo> _uiInfos;

    void OnGetClicked();
    void OnSkipClicked();

private:
    static const engine::TypeRegistration reflection;
    void InvokeCallback();
    void ListenButtons(bool isListening);

    std::shared_ptr<ISkinReward> _reward;
    std::shared_ptr<CommonProgressSkinScreenInfo> _showInfo;
    ScreensManager::BlockToken _blockToken = 0;
    bool _isGranted = false;
    bool _isFinishing = false;
    bool _isListening = false;
    int _showId = 0;
};

} // namespace qv
