#pragma once
// Shows once-only tutorials in the mask popup. A request while a Default tutorial is up waits
// in a queue; a request while a Skippable one is up completes and replaces it. Each key's start
// and completion are reported to analytics at most once, ever.
//
//   engine::Task<std::shared_ptr<ShowTutorialResult>> shown;
//   if (CommonTutorialManager::Instance()->TryShowTutorial(config, shown)) { ... co_await shown; }

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/math/ChangeableValue.h"
#include "core/math/collections/SafeDictionary.h"
#include "core/singletons/Singleton.h"
#include "core/state/IConditionController.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Task.h"

namespace qv {

class CommonTutorialConfig;
class CommonTutorialMaskPopup;
class CommonTutorialManager;
class CommonTutorialManagerSaveData;

// One requested tutorial. The task its request hands out completes with the record once the
// popup is up, or is cancelled when the request is dropped before that.
class ShowTutorialResult {
public:
    engine::Ref<CommonTutorialMaskPopup> Popup;
    std::shared_ptr<CommonTutorialConfig> Config;

private:
    friend class CommonTutorialManager;
    // Given up once the task is decided: a decided task holds the record, so the record must
    // not hold the task's state in turn.
    std::optional<engine::TaskCompletionSource<std::shared_ptr<ShowTutorialResult>>> _completion;
    engine::SubscriptionToken _hideToken = 0;
};

// Refreshes the completed-tutorial conditions on every completion.
class CommonTutorialCompleteListener : public IConditionController {
public:
    explicit CommonTutorialCompleteListener(CommonTutorialManager* manager);
    ~CommonTutorialCompleteListener();
    CommonTutorialCompleteListener(const CommonTutorialCompleteListener&) = delete;
    CommonTutorialCompleteListener& operator=(const CommonTutorialCompleteListener&) = delete;
    engine::Event<> OnConditionRefresh;
    engine::Event<>& OnConditionRefreshEvent() override { return OnConditionRefresh; }

private:
    CommonTutorialManager* _manager;
    engine::SubscriptionToken _token = 0;
};

class CommonTutorialManager : public Singleton<CommonTutorialManager> {
public:
    static constexpr const char* TutorialStartEvent = "tutorial_start";
    static constexpr const char* TutorialCompleteEvent = "tutorial_complete";
    static constexpr const char* KeyEventParameter = "key";

    engine::Event<const std::shared_ptr<CommonTutorialConfig>&> OnTutorialCanceled;
    engine::Event<const std::shared_ptr<CommonTutorialConfig>&> OnTutorialCompleted;
    // True while a tutorial's popup is up.
    ChangeableValue<bool> IsTutorialInProgress;

    ~CommonTutorialManager() override;
    void Initialize() override;

    // False (and no task) for a completed key or a tutorial that cannot be laid out.
    bool TryShowTutorial(const std::shared_ptr<CommonTutorialConfig>& config,
                         engine::Task<std::shared_ptr<ShowTutorialResult>>& task);
    bool GetTutorialAvailable(const CommonTutorialConfig& config);
    void SetTutorialAvailable(const CommonTutorialConfig& config, bool isAvailable);
    void CompleteTutorial(const std::shared_ptr<CommonTutorialConfig>& config, bool shouldHide);
    void CancelTutorial(const std::shared_ptr<CommonTutorialConfig>& config);
    bool IsCurrent(const CommonTutorialConfig* config) const;

    CommonTutorialManagerSaveData* Data() const { return _data; }
    CommonTutorialCompleteListener* CompleteListener() const { return _completeListener.get(); }
    const std::shared_ptr<ShowTutorialResult>& CurrentTutorial() const { return _currentTutorial; }
    const std::vector<std::shared_ptr<ShowTutorialResult>>& AwaitTasks() const { return _awaitTasks; }

    // The show after the wait for open popups; nothing when the record is no longer current.
    void ContinueShow(const std::shared_ptr<ShowTutorialResult>& record);

private:
    void Show(std::shared_ptr<ShowTutorialResult> record);
    void FinishTutorial(const std::shared_ptr<ShowTutorialResult>& record);
    void StopListening(ShowTutorialResult& record);
    static void Resolve(const std::shared_ptr<ShowTutorialResult>& record, bool isShown);
    // Clears the flag of the key and, when it was set, reports the event (when the key has an
    // analytics key).
    void SendOnce(SafeDictionary<std::string, bool>& flags, const char* eventName, const CommonTutorialConfig& config);

    CommonTutorialManagerSaveData* _data = nullptr;
    std::vector<std::shared_ptr<ShowTutorialResult>> _awaitTasks;
    std::shared_ptr<ShowTutorialResult> _currentTutorial;
    std::unique_ptr<CommonTutorialCompleteListener> _completeListener;
    std::vector<engine::Task<void>> _pendingShows;
    bool _isReplacing = false;
};

} // namespace qv
