/*
 * Builds, starts, finishes and destroys the current level, and keeps the saved counters and
 * analytics in step with it. A build picks a location and level from the catalogue, loads and
 * copies the template, and fills an analytics record that the later start and finish events reuse.
 * The saved progress marker links sessions: StartLevel sets it, exit saving updates it, finishing
 * clears it, and a marker still set at the next build is reported as a level left. Initialize has
 * to run first, or SetLocationsSettings has to supply a catalogue, before a default request can
 * find a level.
 */
#include "levels/CommonLevelsManager.h"

#include "core/math/MathUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "levels/CameraController.h"
#include "levels/CommonStatisticsManagerData.h"
#include "levels/catalogue/CommonLocationsSettings.h"
#include "levels/manager/CommonLevelUtils.h"
#include "levels/manager/CommonLevelsManagerSaveData.h"
#include "levels/statistics/StatisticsManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "save/QuorvalenSave.h"
#include "services/analytics/AnalyticsManager.h"
#include "startup/GameManager.h"

namespace qv {

namespace {
using Stats = CommonStatisticsManagerData;
using Saved = CommonLevelsManagerSaveData;

std::string LowerCase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    // Letters are changed byte by byte.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A template's object name, without the suffix a copy gets.
std::string LevelNameOf(const std::string& objectName) {
    static const std::string suffix = "(Clone)";
    std::string name = objectName;
    // Loops because a copy of a copy carries the suffix twice: "Boss_01(Clone)(Clone)" ends as
    // "boss_01".
    while (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    return LowerCase(name);
}
} // namespace

void CommonLevelsManager::Initialize() {
    SingletonComponent<CommonLevelsManager>::Initialize();
    // The manager is asked for only when an instance or an object of that name exists. Otherwise
    // the catalogue keeps the value it had, which may be one set through SetLocationsSettings.
    if (GameManager::HasInstance() || engine::GameObject::Find("GameManager")) {
        if (GameManager* manager = GameManager::Instance())
            _currentLocationsSettings = std::dynamic_pointer_cast<CommonLocationsSettings>(
                manager->FindConfig(std::type_index(typeid(CommonLocationsSettings)), GameManager::EmptyKey));
        if (!_currentLocationsSettings)
            engine::Log::Error("CommonLevelsManager: the game lists no CommonLocationsSettings; no level can be built");
    } else {
        engine::Log::Warning("CommonLevelsManager: no game scene entry point to read the level catalogue from");
    }
    if (_currentLocationsSettings) _currentLocationsSettings->Validate();
    if (QuorvalenSave* save = QuorvalenSave::Instance())
        _exitSavingToken = save->OnExitSavingEvent.Subscribe(engine::Action<>(this, &CommonLevelsManager::OnExitSaving));
}

void CommonLevelsManager::OnDestroy() {
    // A token of 0 stands for no subscription. HasInstance is tested first, so a save object that
    // is already gone is not asked for during teardown.
    if (_exitSavingToken && QuorvalenSave::HasInstance())
        if (QuorvalenSave* save = QuorvalenSave::Instance()) save->OnExitSavingEvent.Unsubscribe(_exitSavingToken);
    _exitSavingToken = 0;
}

void CommonLevelsManager::SetLocationsSettings(std::shared_ptr<CommonLocationsSettings> settings) {
    // Dropping the old catalogue may free the location and level that the current pointers refer
    // to; the getters then return null, through the weak pointer kept in SetCurrentInfos.
    _currentLocationsSettings = std::move(settings);
    if (_currentLocationsSettings) _currentLocationsSettings->Validate();
}

// Moves the current pair to what the catalogue now gives, without building a level. Both become
// null when there is no catalogue or no location.
void CommonLevelsManager::RefreshLevelInfo() {
    CommonLocationInfo* location = _currentLocationsSettings ? _currentLocationsSettings->AdvanceCurrentLocation() : nullptr;
    SetCurrentInfos(location, location ? location->CurrentLevel() : nullptr);
}

// Keeps raw pointers, and for a location that lies inside the catalogue also a weak pointer to
// that catalogue. Membership is decided by address, not by content. An info from elsewhere gets no
// such watch, so its owner has to keep it alive while it is current.
void CommonLevelsManager::SetCurrentInfos(CommonLocationInfo* location, CommonLevelInfo* level) {
    _currentLocationInfo = location;
    _currentLevelInfo = level;
    _currentInfosCatalogue.reset();
    _currentInfosFromCatalogue = false;
    if (!location || !_currentLocationsSettings) return;
    for (auto* list : {&_currentLocationsSettings->TutorialLocationInfos(), &_currentLocationsSettings->LocationInfos()})
        for (CommonLocationInfo& entry : *list)
            if (&entry == location) {
                _currentInfosCatalogue = _currentLocationsSettings;
                _currentInfosFromCatalogue = true;
                return;
            }
}

CommonLevelInfo* CommonLevelsManager::CurrentLevelInfo() const {
    // The infos live inside the catalogue's lists, so once the catalogue is freed the stored
    // pointer dangles and must not be returned.
    if (_currentInfosFromCatalogue && _currentInfosCatalogue.expired()) return nullptr;
    return _currentLevelInfo;
}

CommonLocationInfo* CommonLevelsManager::CurrentLocationInfo() const {
    if (_currentInfosFromCatalogue && _currentInfosCatalogue.expired()) return nullptr;
    return _currentLocationInfo;
}

engine::Task<void> CommonLevelsManager::CreateLevelAsync(std::shared_ptr<CommonCreateLevelInfo> request) {
    if (!request) request = CommonCreateLevelInfo::Default();
    // Written into the caller's own request object, so the flag stays set if that object is used
    // again.
    request->ShouldLoadAsync = true;
    co_await CreateLevel(request);
}

// Queues builds through _creation, which holds the completion source of the build under way. The
// work itself is in CreateLevelNow; this method only takes the slot, runs it and frees the slot.
engine::Task<void> CommonLevelsManager::CreateLevel(std::shared_ptr<CommonCreateLevelInfo> request) {
    // One build at a time: a second request waits for the one under way, so no half-built
    // level is ever left behind without an owner.
    while (_creation) {
        auto running = _creation->GetTask();
        try {
            // A failure of the earlier build belongs to whoever asked for it, so this request
            // carries on regardless.
            co_await running;
        } catch (...) {
        }
    }
    auto creation = std::make_shared<engine::TaskCompletionSource<void>>();
    _creation = creation;
    std::exception_ptr failure;
    try {
        co_await CreateLevelNow(std::move(request));
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the waiters are released; otherwise they would find the finished build still
    // in the slot and wait on it again.
    if (_creation == creation) _creation.reset();
    creation->TrySetResult();
    // Rethrown only after the slot is free, so a failed build reaches its caller without blocking
    // the requests behind it.
    if (failure) std::rethrow_exception(failure);
}

engine::Task<void> CommonLevelsManager::CreateLevelNow(std::shared_ptr<CommonCreateLevelInfo> request) {
    if (!request) request = CommonCreateLevelInfo::Default();
    _currentCreateLevelInfo = request;
    StatisticsManager::Instance();

    // The chosen location and level are stored in the request, so passing the same object again
    // repeats that choice instead of asking the catalogue anew.
    if (!request->LocationInfo && _currentLocationsSettings)
        request->LocationInfo = _currentLocationsSettings->AdvanceCurrentLocation();
    if (!request->LevelInfo && request->LocationInfo) request->LevelInfo = request->LocationInfo->CurrentLevel();
    const bool canBuild = request->LocationInfo && request->LevelInfo;
    // Returns before the destroy step and before the marker is read, so the running level and the
    // saved marker both survive a request that has nothing to build. A request without
    // CreateNewLevel carries on, since destroying needs no level info.
    if (!canBuild && HasFlag(request->Config, CommonLevelCreateConfig::CreateNewLevel)) {
        engine::Log::Error(_currentLocationsSettings ? "CommonLevelsManager: the level catalogue gives no level to build"
                                                     : "CommonLevelsManager: there is no level catalogue; no level is built");
        co_return;
    }

    // A level still running when the game was last paused is reported as left. The marker is
    // cleared before the build saves, so a crash after that save cannot report it again.
    const LastCommonLevelSavedProgressInfo left = Saved::CurrentLevelProgressInfo;
    // Zero counts as a running level: play time is stored in whole seconds, so one left after 0.4
    // seconds is saved as 0.
    const bool reportLeave = left.Time >= 0;
    if (reportLeave) {
        Saved::CurrentLevelProgressInfo = LastCommonLevelSavedProgressInfo::Empty;
        Stats::BattlesCount.SetValue(MathUtils::SaturatingAdd(Stats::BattlesCount.Value(), 1));
    }

    if (HasFlag(request->Config, CommonLevelCreateConfig::DestroyOldLevel)) DestroyCurrentLevel();
    if (HasFlag(request->Config, CommonLevelCreateConfig::CreateNewLevel)) co_await CreateNewLevel(request);

    // Sent after the build because it borrows the record the build has just filled. That record
    // counts one start ahead: with 7 levels started the new one carries 8, so the level left is
    // reported as 7.
    if (reportLeave) {
        CurrentLevelAnalyticsInfo record = _currentLevelAnalytics;
        record.LevelCount -= 1;
        record.Progress = left.Progress;
        record.IsWin = false;
        record.PlayTime = left.Time;
        record.Result = AnalyticsKeys::Levels::Values::Leave;
        InvokeFinishEvent(record);
    }
}

// Loads the template, copies it and wires the copy up as the current level. The order matters:
// infos first, then the level pointer, name and index, then the hooks and Initialize, and last the
// record and OnLevelCreated, whose listeners find everything set.
engine::Task<void> CommonLevelsManager::CreateNewLevel(std::shared_ptr<CommonCreateLevelInfo> request) {
    CommonLocationInfo* location = request->LocationInfo;
    CommonLevelInfo* levelInfo = request->LevelInfo;
    if (!location || !levelInfo) co_return;
    CommonLevelUtils::ApplyLocationSettings(*location, request->Config);
    SetCurrentInfos(location, levelInfo);
    if (!Stats::IsFirstLocationStarted) {
        // Set before the SaveAll below, so LocationStart is not repeated while the flag holds.
        Stats::IsFirstLocationStarted = true;
        location->LocationStart();
    }
    if (QuorvalenSave* save = QuorvalenSave::Instance()) save->SaveAll();

    CommonLevel* levelTemplate = nullptr;
    if (request->ShouldLoadAsync) {
        _loadLevelTask = levelInfo->LoadAsync();
        // location and levelInfo are raw pointers used again after this wait, so the catalogue
        // that owns them has to outlive the load.
        levelTemplate = co_await _loadLevelTask;
    } else {
        levelTemplate = levelInfo->Load();
    }
    if (!levelTemplate) {
        engine::Log::Error("CommonLevelsManager: the template of level '" + levelInfo->Name +
                           "' is missing or has no CommonLevel; no level is built");
        co_return;
    }
    // The template may have been released while it loaded (another build destroyed the level).
    engine::GameObject* copy = engine::Instantiate(levelTemplate->gameObject());
    CommonLevel* level = copy ? copy->GetComponent<CommonLevel>() : nullptr;
    if (!level) {
        engine::Log::Error("CommonLevelsManager: level '" + levelInfo->Name + "' could not be instantiated");
        co_return;
    }
    // Assigned before the remaining steps because SetCameraColor and PostLevelCreated read the
    // level from here, not from the local variable.
    _currentLevel = level;
    level->SetLevelName(LevelNameOf(levelTemplate->gameObject()->GetName()));
    level->OnLevelFinished.Subscribe(
        engine::Action<std::shared_ptr<CommonLevelFinishInfo>>(this, &CommonLevelsManager::CurrentLevelOnOnLevelFinished));
    // The index is zero-based. A replay of catalogue level 5 gets index 4; otherwise 12 completed
    // levels give index 12, which the record below reports as number 13.
    level->SetLevelIndex(request->IsLevelReplay && _currentLocationsSettings
                             ? _currentLocationsSettings->LevelNumber(location, levelInfo) - 1
                             : Stats::FullCompletedLevelsCount());
    level->SetLevelInfo(levelInfo);
    if (HasFlag(request->Config, CommonLevelCreateConfig::ApplyCameraColor)) SetCameraColor(location->CameraColor);

    PreInitializeLevel();
    // Without this flag the level stays in its None state with no entities collected, and the
    // caller has to initialise it.
    if (HasFlag(request->Config, CommonLevelCreateConfig::InitializeLevel)) {
        level->Initialize();
        PostInitializeLevel();
    }

    CurrentLevelAnalyticsInfo record;
    record.LevelNumber = MathUtils::SaturatingAdd(level->LevelIndex(), 1);
    record.LevelName = level->Name();
    // One ahead of the counter, because StartLevel raises the counter only when play begins; the
    // start event then carries the matching number.
    record.LevelCount = MathUtils::SaturatingAdd(Stats::StartedLevelsCount, 1);
    record.LevelDiff = level->LevelDifficulty();
    const int tutorialLevels = _currentLocationsSettings ? _currentLocationsSettings->TutorialLevelsCount() : 0;
    // Loops are counted over regular levels only. With 3 tutorial levels, 10 regular ones and 27
    // completed, (27 - 3) / 10 is 2.4, floored to 2, so this is loop 3. During the tutorial the
    // difference is held at 0, which gives loop 1.
    const int regularLevels = _currentLocationsSettings ? _currentLocationsSettings->LevelsCount() - tutorialLevels : 0;
    // Without regular levels there is no loop to count: every level is in the first pass.
    record.LevelLoop = regularLevels > 0 ? static_cast<int>(std::floor(
                                               static_cast<float>(std::max(0, Stats::FullCompletedLevelsCount() - tutorialLevels)) /
                                               static_cast<float>(regularLevels))) +
                                               1
                                         : 1;
    record.LevelRandom = false;
    record.LevelType = LowerCase(level->LevelType());
    record.LevelGameMode = level->LevelGameMode();
    // Kept for the start, finish and restart events, which add their result to this record instead
    // of reading the level settings again.
    _currentLevelAnalytics = record;
    Stats::LastLevelAnalyticsInfo = record;
    engine::Log::Info("CommonLevelsManager: built level '" + level->Name() + "' (number " + std::to_string(record.LevelNumber) +
                      ") of location '" + location->LocationName + "'");
    PostLevelCreated();
}

void CommonLevelsManager::PostLevelCreated() { OnLevelCreated.Invoke(_currentLevel.Get()); }

void CommonLevelsManager::SetCameraColor(engine::Color color) {
    CommonLevel* level = _currentLevel.Get();
    CameraController* controller = level ? level->GetCameraController() : nullptr;
    if (engine::Camera* camera = controller ? controller->CurrentCamera() : nullptr) camera->backgroundColor = color;
}

// Disposes the level while its object is still active and referenced, so entities and
// OnLevelDisposed listeners can use it, then switches it off and destroys it.
void CommonLevelsManager::DestroyCurrentLevel() {
    CommonLevel* level = _currentLevel.Get();
    if (!level) return;
    DisposeCurrentLevel();
    engine::GameObject* object = level->gameObject();
    object->SetActive(false);
    engine::Destroy(object);
    _currentLevel.Reset();
    // During a build this runs before CreateNewLevel sets the new infos, so the info disposed here
    // is not yet replaced by the one about to load.
    if (CommonLevelInfo* info = CurrentLevelInfo()) info->Dispose();
}

// Makes an existing level the current one. The previous level is only unsubscribed, neither
// disposed nor destroyed, and the new one gets no name, index or analytics record here.
void CommonLevelsManager::AdoptLevel(CommonLevel* level) {
    const engine::Action<std::shared_ptr<CommonLevelFinishInfo>> onFinished(this,
                                                                           &CommonLevelsManager::CurrentLevelOnOnLevelFinished);
    // Removing the handler first also covers adopting the level that is already current: it ends
    // with one subscription, so a finish is counted once.
    if (CommonLevel* old = _currentLevel.Get()) old->OnLevelFinished.Unsubscribe(onFinished);
    _currentLevel = level;
    if (level) level->OnLevelFinished.Subscribe(onFinished);
}

// Ends the level but leaves its object and _currentLevel in place; DestroyCurrentLevel removes
// those.
void CommonLevelsManager::DisposeCurrentLevel() {
    CommonLevel* level = _currentLevel.Get();
    if (!level) return;
    level->Dispose();
    level->OnLevelFinished.Unsubscribe(
        engine::Action<std::shared_ptr<CommonLevelFinishInfo>>(this, &CommonLevelsManager::CurrentLevelOnOnLevelFinished));
    OnLevelDisposed.Invoke(level);
}

void CommonLevelsManager::StartLevel() {
    CommonLevel* level = _currentLevel.Get();
    if (!level) {
        engine::Log::Error("CommonLevelsManager: there is no level to start");
        return;
    }
    // Written before play begins; finishing or restarting puts Empty back, and a marker that stays
    // set makes the next build report the level as left.
    Saved::CurrentLevelProgressInfo = LastCommonLevelSavedProgressInfo::Start;
    Stats::StartedLevelsCount = MathUtils::SaturatingAdd(Stats::StartedLevelsCount, 1);
    // Sent before the level runs, so it comes ahead of any finish event the level's entities bring
    // about.
    SendLevelEvent(AnalyticsKeys::Levels::LevelStart, _currentLevelAnalytics, false);
    level->StartLevel();
    _isLevelStarted.SetValue(true);
    OnConditionRefresh.Invoke();
}

// Turns a level's finish into saved counters and a finish event. A missing finish record counts as
// a loss.
void CommonLevelsManager::CurrentLevelOnOnLevelFinished(std::shared_ptr<CommonLevelFinishInfo> finishInfo) {
    CommonLevel* level = _currentLevel.Get();
    const bool isWin = finishInfo && finishInfo->IsWin;
    Saved::CurrentLevelProgressInfo = LastCommonLevelSavedProgressInfo::Empty;
    _currentLevelAnalytics.IsWin = isWin;
    _currentLevelAnalytics.Progress = level ? level->Progress() : 0;
    // Cut to whole seconds: 59.9 becomes 59.
    _currentLevelAnalytics.PlayTime = level ? static_cast<int>(level->PlayTime()) : 0;
    _currentLevelAnalytics.Result = isWin ? AnalyticsKeys::Levels::Values::Win : AnalyticsKeys::Levels::Values::Lose;
    InvokeFinishEvent(_currentLevelAnalytics);
    _completeLevelTime = _currentLevelAnalytics.PlayTime;
    Stats::BattlesCount.SetValue(MathUtils::SaturatingAdd(Stats::BattlesCount.Value(), 1));
    // Losses and replays leave the progress counters alone, though both have already been added to
    // BattlesCount above.
    if (isWin && !IsReplayLevel()) {
        // With separate counting, a bonus win raises CompletedBonusLevelsCount and leaves
        // CompletedLevelsCount as it was. The index within the location advances either way.
        const bool bonusApart = _currentLocationsSettings && _currentLocationsSettings->UseAnotherCounterForBonusLevel();
        if (bonusApart && level && level->LevelType() == LevelTypes::Bonus)
            Stats::CompletedBonusLevelsCount = MathUtils::SaturatingAdd(Stats::CompletedBonusLevelsCount, 1);
        else
            Stats::CompletedLevelsCount.SetValue(MathUtils::SaturatingAdd(Stats::CompletedLevelsCount.Value(), 1));
        Stats::CurrentLocationLevelIndex = MathUtils::SaturatingAdd(Stats::CurrentLocationLevelIndex, 1);
    }
    _isLevelStarted.SetValue(false);
    // Raised last, so conditions checked by listeners see the updated counters and the cleared
    // started flag.
    OnConditionRefresh.Invoke();
}

void CommonLevelsManager::RestartLevel() {
    CommonLevel* level = _currentLevel.Get();
    // Cleared before the new build, or CreateLevelNow would report the same attempt a second time
    // as left.
    Saved::CurrentLevelProgressInfo = LastCommonLevelSavedProgressInfo::Empty;
    _currentLevelAnalytics.PlayTime = level ? static_cast<int>(level->PlayTime()) : 0;
    _currentLevelAnalytics.Result = AnalyticsKeys::Levels::Values::Reload;
    InvokeFinishEvent(_currentLevelAnalytics);
    // The null request becomes the default one: all build steps, for the catalogue's current
    // level. The task is kept in a member because nothing here waits for it.
    _restartTask = CreateLevel(nullptr);
}

// Works on a copy, so clamping and later edits do not reach _currentLevelAnalytics. Statistics are
// stored before EditFinishAnalyticsProgress, so that hook affects only the event. With no current
// level info the statistics are skipped and the event still goes out.
void CommonLevelsManager::InvokeFinishEvent(CurrentLevelAnalyticsInfo record) {
    record.Progress = std::clamp(record.Progress, 0.0f, 1.0f);
    if (CommonLevelInfo* info = CurrentLevelInfo())
        if (StatisticsManager* statistics = StatisticsManager::Instance())
            statistics->SaveLevelProgress(info->Name,
                                          {record.Progress, record.IsWin, static_cast<float>(record.PlayTime)});
    record = EditFinishAnalyticsProgress(record);
    SendLevelEvent(AnalyticsKeys::Levels::LevelFinish, record, true);
}

// Writes a fraction as a whole percentage with thousands separators: 0.125 gives 12.5, rounded to
// "13", and 12.5 gives "1,250".
std::string CommonLevelsManager::ProgressText(float progress) {
    const double percent = static_cast<double>(progress * 100.0f);
    // Infinity and not-a-number have no defined llround result, so they are written as zero.
    if (!std::isfinite(percent)) return "0";
    // Halves go away from zero, as the number format does.
    const long long whole = std::llround(percent);
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    // Inserts from the right, so positions further left stay valid: "1234567" becomes "1234,567",
    // then "1,234,567".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return whole < 0 ? "-" + digits : digits;
}

// Start and finish events share the first eight parameters; a finish adds progress, time and
// result. The edit hooks run last, so they can change any parameter, and they run even when there
// is no analytics manager to send to.
void CommonLevelsManager::SendLevelEvent(const char* eventName, const CurrentLevelAnalyticsInfo& record, bool isFinish) {
    AnalyticsParameters parameters{
        {AnalyticsKeys::Levels::Parameters::Number, record.LevelNumber},
        {AnalyticsKeys::Levels::Parameters::Level, record.LevelName},
        {AnalyticsKeys::Levels::Parameters::Count, record.LevelCount},
        {AnalyticsKeys::Levels::Parameters::Diff, record.LevelDiff},
        {AnalyticsKeys::Levels::Parameters::Loop, record.LevelLoop},
        {AnalyticsKeys::Levels::Parameters::Random, record.LevelRandom},
        {AnalyticsKeys::Levels::Parameters::Type, record.LevelType},
        {AnalyticsKeys::Levels::Parameters::GameMode, record.LevelGameMode},
    };
    if (isFinish) {
        parameters.Set(AnalyticsKeys::Levels::Parameters::Progress, ProgressText(record.Progress));
        parameters.Set(AnalyticsKeys::Levels::Parameters::Time, record.PlayTime);
        parameters.Set(AnalyticsKeys::Levels::Parameters::Result, record.Result);
        EditFinishEventData(parameters);
    } else {
        EditStartEventData(parameters);
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->SendEvent(eventName, parameters, AnalyticsType::CustomEvents);
        // Pushes the queue at once instead of leaving the event waiting.
        analytics->ForceSendAllEvents();
    }
}

void CommonLevelsManager::OnExitSaving() {
    CommonLevel* level = _currentLevel.Get();
    // Only a started level is recorded. Saving a finished one would set the marker its finish has
    // cleared, and the next build would report it as left.
    if (level && level->CurrentState() == CommonLevelState::Started) SaveExitLvlInfo();
}

// Stores time and progress for the next build's leave report. It does not test the level's state,
// so callers have to do that, as OnExitSaving does.
void CommonLevelsManager::SaveExitLvlInfo() {
    CommonLevel* level = _currentLevel.Get();
    if (!level) return;
    Saved::CurrentLevelProgressInfo = {static_cast<int>(level->PlayTime()), level->Progress()};
}

QV_REFLECT_TYPE(CommonLevelsManager, engine::Behaviour);

} // namespace qv
