#pragma once
// The chest popup: plays the chest rewards of its show record in turn. A chest drops in, the
// player opens it (free or for a rewarded video) or skips; the open animation reports the lid
// up, the won rewards fly out of the chest into two rows and are collected, and the next chest
// follows until the list is done or a best reward was won. The owner gets the record's
// callback (once per show) and closes the popup; the popup never closes itself.
//
//   auto info = std::make_shared<ChestPopupShowInfo>();
//   info->ChestRewards = {chest};
//   info->Callback = [] { ScreensManager::Instance()->HidePopup<ChestPopupCommon>(); };
//   ScreensManager::Instance()->ShowPopup<ChestPopupCommon>(info);
//
// Decorative parts (ChestPopupElementCommon) show themselves for the states they name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/PopupBase.h"

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace qv {

class ChestPopupRewardsAnimator;
class ChestReward;
class RewardChestModel;
class RewardUIElementBase;

// Flags: a decorative part names every state it shows in.
enum class ChestPopupState { None = 0, Closed = 1, Opening = 2, Rewarding = 4, ClosedRepeat = 8, Finish = 16 };

class ChestPopupShowInfo : public ScreenBaseShowInfo {
public:
    std::vector<std::shared_ptr<ChestReward>> ChestRewards;
    // When the popup has finished its chests (or was skipped).
    std::function<void()> Callback;
};

class ChestPopupElementCommon : public engine::Behaviour {
public:
    void ApplyNewState(ChestPopupState state);

    // Authored data: the states it is shown in.
    int _activeState = 0;
};

class ChestPopupCommon : public PopupBase {
public:
    // The pack's chest popup, where chests won elsewhere are opened.
    static constexpr const char* DefaultPopupName = "ChestPopupCommon";
    // Shows the popup of that name with the chests; when they are done it is closed and `after` runs.
    static ChestPopupCommon* ShowChests(const std::string& popupName, std::vector<std::shared_ptr<ChestReward>> chests,
                                        std::function<void()> after = nullptr);
    // The show record that closes the popup when its chests are done, then runs `after`.
    static std::shared_ptr<ChestPopupShowInfo> MakeShowInfo(ChestPopupCommon* popup, std::vector<std::shared_ptr<ChestReward>> chests,
                                                            std::function<void()> after = nullptr);

    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    virtual void BestRewardCollected();
    virtual void FinishCollect();

    ChestPopupState State() const { return _chestPopupState; }
    ChestReward* CurrentChestReward() const { return _currentChestReward.get(); }
    RewardChestModel* CurrentChest() const { return _currentChest.Get(); }
    const std::vector<engine::Ref<RewardUIElementBase>>& CreatedRewards() const { return _createdRewards; }
    RewardUIElementBase* BestRewardUiElement() const { return _bestRewardUiElement.Get(); }
    // Taps of the buttons; each is ignored unless a chest stands closed.
    void OpenClicked();
    void OpenForAdClicked();
    void SkipClicked();

    // Authored data.
    SceneObjectsSwitcher _bestRewardSwitcher;
    engine::Ref<engine::Transform> _modelRoot;
    engine::Ref<engine::Transform> _rewardsSpawnRoot;
    engine::Ref<engine::Transform> _bestRewardUiRoot;
    engine::Ref<engine::Button> _skipButton;
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::Button> _openForAdButton;
    std::vector<engine::Ref<ChestPopupElementCommon>> _chestPopupElements;
    engine::Ref<ChestPopupRewardsAnimator> _rewardsAnimator;
    float _chestShowDelay = 0;
    float _delayToCreateNewChest = 1;
    float _closeDelay = 0;

private:
    static const engine::TypeRegistration reflection;
    void SetState(ChestPopupState state);
    bool CanActOnChest() const;
    void CreateChest();
    void TryDestroyCurrentChest();
    void DestroyCreatedRewards();
    void ChestOpened();
    void RewardsCollected(bool hasBest);
    void CollectPendingRewards();
    void StopDelays();
    void Unwire();
    int IndexOfCurrent() const;

    std::shared_ptr<ChestReward> _currentChestReward;
    engine::Ref<RewardChestModel> _currentChest;
    ChestPopupState _chestPopupState = ChestPopupState::None;
    std::shared_ptr<ChestPopupShowInfo> _showInfo;
    std::vector<engine::Ref<RewardUIElementBase>> _createdRewards;
    engine::RoutineHandle _hideRoutine;
    engine::RoutineHandle _createRoutine;
    engine::Ref<RewardUIElementBase> _bestRewardUiElement;
    engine::SubscriptionToken _chestToken = 0;
    struct ButtonToken {
        engine::Ref<engine::Button> button;
        engine::SubscriptionToken token = 0;
    };
    std::vector<ButtonToken> _buttonTokens;
    // The opening being shown: its rewards, whether they were granted, whether it held the best.
    std::vector<std::shared_ptr<class RewardSO>> _openedRewards;
    bool _openedCollected = true;
    bool _collectStarted = false;
    bool _callbackDone = false;
    bool _finishing = false;
    int _showId = 0;
};

} // namespace qv
