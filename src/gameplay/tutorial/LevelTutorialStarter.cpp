/*
 * Ties one tutorial to one level: it is requested when the level starts, completed when the player
 * triggers the configured key, and cancelled when the level finishes or this object is destroyed.
 * The key is heard both on the event bus and from button presses, and whichever comes first
 * completes the tutorial.
 */
#include "gameplay/tutorial/LevelTutorialStarter.h"

#include "core/events/EventsManager.h"
#include "gameplay/tutorial/CommonTutorialConfig.h"
#include "gameplay/tutorial/CommonTutorialManager.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelState.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tasks/Task.h"
#include "ui/buttons/ButtonPointerListener.h"

namespace qv {

void LevelTutorialStarter::Start() {
    CommonLevel* level = _level.Get();
    if (!level || !_tutorialConfig) {
        engine::Log::Error("LevelTutorialStarter: no level or no tutorial configuration");
        return;
    }
    _stateToken = level->OnLevelStateChanged.Subscribe(this, &LevelTutorialStarter::LevelStateChanged);
    // The level may have started before the subscription, and that change would not be announced
    // again.
    if (level->CurrentState() == CommonLevelState::Started) LevelStateChanged(CommonLevelState::Started);
}

void LevelTutorialStarter::LevelStateChanged(CommonLevelState state) {
    if (state == CommonLevelState::Finished) {
        Cancel();
        return;
    }
    if (state != CommonLevelState::Started || _isRequested) return;
    // Set before the request and not reset, so a repeated Started asks no second time, even after
    // a refusal.
    _isRequested = true;
    engine::Task<std::shared_ptr<ShowTutorialResult>> shown;
    // A completed tutorial is not asked again (the manager answers false).
    if (!CommonTutorialManager::Instance()->TryShowTutorial(_tutorialConfig, shown)) return;
    // The bus may not exist yet this early in a level: asking for it makes it.
    if (!_completeEventKey.empty()) {
        // Listening begins even while the tutorial is still queued. If the player triggers the key
        // early, it is completed and leaves the queue without showing.
        EventsManager::Instance()->Subscribe(_completeEventKey, this);
        _pointerToken = ButtonPointerListener::OnDown.Subscribe(this, &LevelTutorialStarter::PointerDown);
        _isListening = true;
    }
}

void LevelTutorialStarter::OnEvent(const std::string& eventKey, const EventParameters&) {
    if (eventKey == _completeEventKey) Complete();
}

void LevelTutorialStarter::PointerDown(const std::string& key, ButtonPointerListener*) {
    if (key == _completeEventKey) Complete();
}

void LevelTutorialStarter::Complete() {
    if (!_isListening) return;
    // Comes before the completion, so one tap that arrives through both channels counts once.
    StopListening();
    if (CommonTutorialManager::HasInstance() && _tutorialConfig)
        CommonTutorialManager::Instance()->CompleteTutorial(_tutorialConfig, true);
}

void LevelTutorialStarter::StopListening() {
    // Checks for the bus first, so that cleanup does not create one.
    if (_isListening && EventsManager::HasInstance()) EventsManager::Instance()->Unsubscribe(_completeEventKey, this);
    if (_pointerToken) ButtonPointerListener::OnDown.Unsubscribe(_pointerToken);
    _pointerToken = 0;
    _isListening = false;
}

// Runs on finish and again on destruction; once the tutorial is neither current nor queued, the
// manager has nothing to cancel.
void LevelTutorialStarter::Cancel() {
    StopListening();
    // Not completed: a level left before the player did what it teaches shows it again next time.
    if (CommonTutorialManager::HasInstance() && _tutorialConfig)
        CommonTutorialManager::Instance()->CancelTutorial(_tutorialConfig);
}

void LevelTutorialStarter::OnDestroy() {
    if (CommonLevel* level = _level.Get(); level && _stateToken) level->OnLevelStateChanged.Unsubscribe(_stateToken);
    _stateToken = 0;
    Cancel();
    engine::Behaviour::OnDestroy();
}

// An empty _completeEventKey is allowed: the tutorial still shows, but this class does not
// complete it.
const engine::TypeRegistration LevelTutorialStarter::reflection =
    engine::TypeBuilder<LevelTutorialStarter, engine::Behaviour>()
        .Field("_level", &LevelTutorialStarter::_level)
        .Field("_tutorialConfig", &LevelTutorialStarter::_tutorialConfig)
        .Field("_completeEventKey", &LevelTutorialStarter::_completeEventKey);

} // namespace qv
