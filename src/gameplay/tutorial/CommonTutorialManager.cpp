/*
 * Runs one tutorial at a time and remembers by key which ones are done. A request becomes a record
 * that goes to Show, into the queue, or in place of a skippable tutorial. Show makes it current
 * and may first wait for open popups; ContinueShow then opens the popup, and the popup's hide
 * leads to FinishTutorial, which takes the next record from the queue. The record's task is
 * decided once, by Resolve. Initialize has to run before the other calls, because they use the
 * data pointer it sets without a check.
 */
#include "gameplay/tutorial/CommonTutorialManager.h"

#include <algorithm>

#include "gameplay/tutorial/CommonTutorialConfig.h"
#include "gameplay/conditions/ExistingService.h"
#include "gameplay/tutorial/CommonTutorialManagerSaveData.h"
#include "gameplay/tutorial/CommonTutorialMaskPopup.h"
#include "platform/engine/basics/Log.h"
#include "save/QuorvalenSave.h"
#include "save/SaveDataBuilder.h"
#include "services/analytics/AnalyticsManager.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

// The strings name the stored fields, so they should stay the same when a member is renamed.
QV_SAVE_DATA(CommonTutorialManagerSaveData, QuorvalenSaveData)
    .Field("CanShowTutorial", &CommonTutorialManagerSaveData::CanShowTutorial)
    .Field("CanSendTutorialStartEvent", &CommonTutorialManagerSaveData::CanSendTutorialStartEvent)
    .Field("CanSendTutorialCompleteEvent", &CommonTutorialManagerSaveData::CanSendTutorialCompleteEvent);

namespace {

// The data the manager works on when the save store has none (a test without it, a store that
// failed to start): the tutorials still run, they are just not remembered.
CommonTutorialManagerSaveData& UnsavedData() {
    // One static object, so the pointer stays valid for the whole run and a manager created later
    // finds the same flags.
    static CommonTutorialManagerSaveData data;
    return data;
}

// Holds the record weakly, so the wait does not keep a dropped request alive. Both the record and
// the manager can be gone after the wait, hence the checks before ContinueShow. Without a
// ScreensManager there is nothing to wait for.
engine::Task<void> AwaitPopupsThenShow(std::weak_ptr<ShowTutorialResult> weakRecord) {
    if (ExistingService<ScreensManager>()) co_await ScreensManager::Instance()->AwaitClosePopups();
    std::shared_ptr<ShowTutorialResult> record = weakRecord.lock();
    if (!record || !CommonTutorialManager::HasInstance()) co_return;
    CommonTutorialManager::Instance()->ContinueShow(record);
}

} // namespace

CommonTutorialCompleteListener::CommonTutorialCompleteListener(CommonTutorialManager* manager) : _manager(manager) {
    _token = _manager->OnTutorialCompleted.Subscribe(
        [this](const std::shared_ptr<CommonTutorialConfig>&) { OnConditionRefresh.Invoke(); });
}

// Uses the manager's event, so the listener must not outlive it. The manager declares its listener
// after the event, and members are destroyed in reverse order, so the event still exists here.
CommonTutorialCompleteListener::~CommonTutorialCompleteListener() { _manager->OnTutorialCompleted.Unsubscribe(_token); }

CommonTutorialManager::~CommonTutorialManager() {
    // Awaiters of requests that can no longer show are told so.
    for (auto& record : _awaitTasks) Resolve(record, false);
    if (_currentTutorial) Resolve(_currentTutorial, false);
}

void CommonTutorialManager::Initialize() {
    _completeListener = std::make_unique<CommonTutorialCompleteListener>(this);
    if (QuorvalenSave::HasInstance()) _data = QuorvalenSave::Instance()->GetData<CommonTutorialManagerSaveData>();
    if (!_data) {
        engine::Log::Error("CommonTutorialManager: no saved tutorial data; tutorials are not remembered this run");
        _data = &UnsavedData();
    }
}

// True means accepted, not visible: the record may be queued or waiting for popups, and its task
// may already be cancelled if the popup failed to open inside this call.
bool CommonTutorialManager::TryShowTutorial(const std::shared_ptr<CommonTutorialConfig>& config,
                                            engine::Task<std::shared_ptr<ShowTutorialResult>>& task) {
    task = {};
    if (!config) {
        engine::Log::Error("CommonTutorialManager: a tutorial was requested without its config");
        return false;
    }
    if (!GetTutorialAvailable(*config)) return false;
    if (config->UiInfos().empty()) {
        engine::Log::Error("CommonTutorialManager: tutorial '" + config->Key() + "' (" + config->GetName() +
                           ") has no UI entries to lay out; it cannot be shown");
        return false;
    }
    auto record = std::make_shared<ShowTutorialResult>();
    record->Config = config;
    record->_completion.emplace();
    // Taken before Show, which can decide the request at once; Resolve then empties _completion
    // and there would be nothing left to take the task from.
    task = record->_completion->GetTask();

    if (!_currentTutorial) {
        Show(record);
        return true;
    }
    if (_currentTutorial->Config->Type() == CommonTutorialType::Default) {
        _awaitTasks.push_back(record);
        return true;
    }
    // A skippable tutorial gives way: it counts as completed and its popup goes, but the queue
    // does not move on, the new one takes its place.
    std::shared_ptr<ShowTutorialResult> replaced = _currentTutorial;
    // Must come before the completion below: hiding the popup would otherwise reach
    // FinishTutorial, which would start a queued tutorial instead of the new one.
    StopListening(*replaced);
    // Covers a replaced tutorial that has no popup yet, where CancelTutorial would otherwise
    // finish it and advance the queue.
    _isReplacing = true;
    CompleteTutorial(replaced->Config, true);
    _isReplacing = false;
    // Changes nothing if the replaced tutorial had been shown, since its task is already decided;
    // one still waiting for popups is cancelled here.
    Resolve(replaced, false);
    Show(record);
    return true;
}

bool CommonTutorialManager::GetTutorialAvailable(const CommonTutorialConfig& config) {
    return CommonTutorialManagerSaveData::Read(_data->CanShowTutorial, config.Key());
}

// Touches only the show flag. A tutorial made available again can show again, but events already
// reported for its key are not sent a second time.
void CommonTutorialManager::SetTutorialAvailable(const CommonTutorialConfig& config, bool isAvailable) {
    _data->CanShowTutorial[config.Key()] = isAvailable;
}

// The tutorial need not be current or even requested. The flag is cleared before the event is
// raised, so a handler that asks for availability already gets false. With shouldHide false the
// popup stays up.
void CommonTutorialManager::CompleteTutorial(const std::shared_ptr<CommonTutorialConfig>& config, bool shouldHide) {
    if (!config) return;
    SendOnce(_data->CanSendTutorialCompleteEvent, TutorialCompleteEvent, *config);
    _data->CanShowTutorial[config->Key()] = false;
    OnTutorialCompleted.Invoke(config);
    if (shouldHide) CancelTutorial(config);
}

// With a popup up, this only asks for the hide, and the OnHide handler does the finishing.
// OnTutorialCanceled is raised for the current tutorial, also when CompleteTutorial hides it, but
// not for queued requests.
void CommonTutorialManager::CancelTutorial(const std::shared_ptr<CommonTutorialConfig>& config) {
    if (!config) return;
    if (IsCurrent(config.get())) {
        std::shared_ptr<ShowTutorialResult> record = _currentTutorial;
        if (CommonTutorialMaskPopup* popup = record->Popup.Get()) {
            if (ScreensManager* screens = ExistingService<ScreensManager>()) screens->HidePopup(popup);
        } else if (!_isReplacing) {
            // Still waiting for the popups to close: it never shows, and the next one may.
            Resolve(record, false);
            FinishTutorial(record);
        }
        OnTutorialCanceled.Invoke(config);
        return;
    }
    // Drops every queued request for this config and keeps the others in order: A, B, A with A
    // cancelled leaves B. A partition keeps the dropped records intact at the end, where Resolve
    // still needs them; std::remove_if could leave emptied pointers there.
    auto removed = std::stable_partition(_awaitTasks.begin(), _awaitTasks.end(),
                                         [&](const auto& record) { return record->Config.get() != config.get(); });
    for (auto it = removed; it != _awaitTasks.end(); ++it) Resolve(*it, false);
    _awaitTasks.erase(removed, _awaitTasks.end());
}

bool CommonTutorialManager::IsCurrent(const CommonTutorialConfig* config) const {
    return _currentTutorial && config && _currentTutorial->Config.get() == config;
}

void CommonTutorialManager::Show(std::shared_ptr<ShowTutorialResult> record) {
    // Current from the request on, so that requests made while it waits for the popups queue
    // behind it (or replace it) instead of showing over it.
    _currentTutorial = record;
    if (record->Config->ShouldAwaitPopupsClose()) {
        _pendingShows.push_back(AwaitPopupsThenShow(record));
        // Waits that have ended are swept out whenever a new one is added, so the list does not
        // grow with each show.
        std::erase_if(_pendingShows, [](const auto& pending) { return pending.IsCompleted(); });
        return;
    }
    ContinueShow(record);
}

void CommonTutorialManager::ContinueShow(const std::shared_ptr<ShowTutorialResult>& record) {
    if (_currentTutorial != record) return; // replaced or cancelled while it waited
    const std::shared_ptr<CommonTutorialConfig>& config = record->Config;
    SendOnce(_data->CanSendTutorialStartEvent, TutorialStartEvent, *config);
    IsTutorialInProgress.SetValue(true);

    CommonTutorialMaskPopup* popup = nullptr;
    if (ExistingService<ScreensManager>())
        popup = ScreensManager::Instance()->ShowPopup<CommonTutorialMaskPopup>(std::make_shared<CommonTutorialShowInfo>(config));
    if (!popup) {
        engine::Log::Error("CommonTutorialManager: the tutorial popup could not be shown for '" + config->Key() + "'");
        // A failed popup must not block the queue: the request is cancelled and the next one gets
        // its turn.
        Resolve(record, false);
        FinishTutorial(record);
        return;
    }
    record->Popup = popup;
    std::weak_ptr<ShowTutorialResult> weak = record;
    // The handler holds the record weakly, so the popup's subscription does not extend its life.
    record->_hideToken = popup->OnHide.Subscribe([weak] {
        std::shared_ptr<ShowTutorialResult> shown = weak.lock();
        if (!shown || !CommonTutorialManager::HasInstance()) return;
        // Cleared first, so StopListening does not unsubscribe from the event while it is being
        // raised.
        shown->_hideToken = 0;
        CommonTutorialManager::Instance()->FinishTutorial(shown);
    });
    Resolve(record, true);
}

// Ignores a record that is no longer current, so a late or repeated hide cannot advance the queue
// twice.
void CommonTutorialManager::FinishTutorial(const std::shared_ptr<ShowTutorialResult>& record) {
    if (_currentTutorial != record) return;
    StopListening(*record);
    IsTutorialInProgress.SetValue(false);
    _currentTutorial.reset();
    if (_awaitTasks.empty()) return;
    std::shared_ptr<ShowTutorialResult> next = _awaitTasks.front();
    // Removed before Show, because a popup that fails to open calls FinishTutorial again from
    // inside it, and that call must find the following record at the front.
    _awaitTasks.erase(_awaitTasks.begin());
    Show(next);
}

// The first decision stands. The completion is moved out and cleared before it is set, so code
// that runs in response and comes back here finds nothing left to decide.
void CommonTutorialManager::Resolve(const std::shared_ptr<ShowTutorialResult>& record, bool isShown) {
    if (!record->_completion) return;
    auto completion = std::move(*record->_completion);
    record->_completion.reset();
    if (isShown)
        completion.TrySetResult(record);
    else
        completion.TrySetCanceled();
}

void CommonTutorialManager::StopListening(ShowTutorialResult& record) {
    if (record._hideToken)
        if (CommonTutorialMaskPopup* popup = record.Popup.Get()) popup->OnHide.Unsubscribe(record._hideToken);
    record._hideToken = 0;
}

void CommonTutorialManager::SendOnce(SafeDictionary<std::string, bool>& flags, const char* eventName,
                                     const CommonTutorialConfig& config) {
    if (!CommonTutorialManagerSaveData::Read(flags, config.Key())) return;
    // Cleared also without an analytics key: that key is never reported later.
    flags[config.Key()] = false;
    if (config.AnalyticsKey().empty()) return;
    AnalyticsManager::Instance()->SendEvent(eventName, AnalyticsParameters{{KeyEventParameter, config.AnalyticsKey()}},
                                            AnalyticsType::CustomEvents);
}

} // namespace qv
