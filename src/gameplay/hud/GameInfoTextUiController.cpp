/*
 * Shows the text configured for a game info event on a panel and closes the panel again. An event
 * from the levels manager picks the settings, the panel opens, and after the text's duration the
 * animator gets its hide trigger. The panel closes when the hide event arrives on the event bus,
 * or when a fallback timer calls the same handler. The playing flag stays set for that whole
 * stretch and turns further texts away.
 */
#include "gameplay/hud/GameInfoTextUiController.h"

#include <sstream>

#include "core/events/EventsManager.h"
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/hud/HudBounce.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/text/Text.h"
#include "ui/TextUniversal.h"

namespace qv {

namespace {

// Added to the clip length before the panel gives up on its hide event.
constexpr float HideTimeoutMargin = 0.5f;

} // namespace

int GameInfoTextUiController::HideTriggerName() {
    static const int id = engine::Animator::StringToHash(HideTrigger);
    return id;
}

void GameInfoTextUiController::Show() {
    SwitchPanel(false);
    if (LevelsManager* manager = LevelsManager::Get()) {
        // A repeated show replaces the old subscription, so one event does not reach the handler
        // twice.
        if (_gameInfoToken) manager->OnGameInfo.Unsubscribe(_gameInfoToken);
        _gameInfoToken = manager->OnGameInfo.Subscribe(this, &GameInfoTextUiController::OnGameInfo);
    }
}

void GameInfoTextUiController::Hide() {
    // A text still showing finishes on its own.
    if (LevelsManager* manager = LevelsManager::Get()) manager->OnGameInfo.Unsubscribe(_gameInfoToken);
    _gameInfoToken = 0;
}

void GameInfoTextUiController::OnGameInfo(GameInfoType type) {
    for (const auto& info : _availableSettings)
        if (info.Type == type) {
            // The first entry of the type decides: one without settings shows nothing and logs
            // nothing, while a type with no entry at all ends in the warning below.
            if (info.Settings) ShowSettings(*info.Settings);
            return;
        }
    engine::Log::Warning("GameInfoTextUiController: no text is set for game info " + std::to_string(static_cast<int>(type)));
}

void GameInfoTextUiController::ShowSettings(const GameScreenInfoTextSettings& settings) {
    // A text that comes while another is up is dropped, not queued.
    if (_isPlaying) return;
    if (engine::Text* text = _infoText.Get()) {
        // A text that names a term of the localisation tables shows its translation, through the
        // panel's localised text when it has one (right-to-left layout, language changes);
        // any other text is shown as it stands.
        const bool isTerm = engine::LocalizationManager::HasTerm(settings.Text);
        if (TextUniversal* universal = text->GetComponent<TextUniversal>())
            universal->SetText(settings.Text, isTerm);
        else
            text->SetText(isTerm ? engine::LocalizationManager::GetTranslation(settings.Text) : settings.Text);
    }
    SwitchPanel(true);
    // Subscribed for this one text only; the handler unsubscribes again when the panel closes.
    EventsManager::Instance()->Subscribe(HidedEventKey, this, false);
    engine::Ref<GameInfoTextUiController> self(this);
    // Both waits run on unscaled time, so a changed game time scale does not stretch them. With a
    // duration of 2 s and a longest clip of 1 s, the hide trigger is set at 2 s and the fallback
    // runs at 2 + 1 + 0.5 = 3.5 s.
    _hideDelay = DelayManager::Instance()->ExecuteInTimeUnscaled(settings.Duration, [self] {
        if (!self) return;
        // This delay has just run out, so its handle is dropped and StopWaiting will not try to
        // stop it.
        self->_hideDelay = {};
        engine::Animator* animator = self->_infoAnimator.Get();
        if (animator) animator->SetTrigger(HideTriggerName());
        // The hide animation reports its end through the bus; should that event never come,
        // the panel would refuse every later text.
        const float limit = LongestClipLength(animator) + HideTimeoutMargin;
        // Without an animator the longest clip counts as 0, so the panel closes after the margin
        // alone.
        self->_hideTimeout = DelayManager::Instance()->ExecuteInTimeUnscaled(limit, [self, limit] {
            if (!self || !self->_isPlaying) return;
            std::ostringstream text;
            text << "GameInfoTextUiController: the info panel's hide animation never reported its end; the panel closes after "
                 << limit << " s";
            engine::Log::Warning(text.str());
            // Emptied before the handler is called, because the handler's StopWaiting would
            // otherwise stop the very routine that is running here.
            self->_hideTimeout = {};
            self->OnEvent(HidedEventKey, {});
        });
    });
}

void GameInfoTextUiController::OnEvent(const std::string& eventKey, const EventParameters&) {
    if (eventKey != HidedEventKey) return;
    EventsManager::Instance()->Unsubscribe(HidedEventKey, this);
    // Stops the fallback when the animation's own event came first, so it cannot close a later
    // text early.
    StopWaiting();
    SwitchPanel(false);
}

void GameInfoTextUiController::SwitchPanel(bool isOn) {
    _isPlaying = isOn;
    // The flag follows the request even when there is no animator to switch.
    if (engine::Animator* animator = _infoAnimator.Get()) animator->gameObject()->SetActive(isOn);
}

void GameInfoTextUiController::StopWaiting() {
    // Empty handles are skipped, so this may be called with one, both or neither of the waits
    // pending.
    if (!_hideDelay.IsEmpty()) _hideDelay.Stop();
    if (!_hideTimeout.IsEmpty()) _hideTimeout.Stop();
    _hideDelay = {};
    _hideTimeout = {};
}

void GameInfoTextUiController::OnDestroy() {
    Hide();
    StopWaiting();
    // The bus may already be gone at shutdown, so its existence is checked before it is asked for.
    if (EventsManager::HasInstance()) EventsManager::Instance()->Unsubscribe(HidedEventKey, this);
    EventHandlerBase::OnDestroy();
}

QV_REFLECT_TYPE(GameScreenInfoTextSettings, engine::ScriptableObject)
    .Field("Text", &GameScreenInfoTextSettings::Text)
    .Field("Duration", &GameScreenInfoTextSettings::Duration);

QV_REFLECT_RECORD(GameInfoTextUiController::TextInfo)
    .Field("Type", &GameInfoTextUiController::TextInfo::Type)
    .Field("Settings", &GameInfoTextUiController::TextInfo::Settings);

const engine::TypeRegistration GameInfoTextUiController::reflection =
    engine::TypeBuilder<GameInfoTextUiController, engine::Behaviour>()
        .Field("_infoAnimator", &GameInfoTextUiController::_infoAnimator)
        .Field("_infoText", &GameInfoTextUiController::_infoText)
        .Field("_availableSettings", &GameInfoTextUiController::_availableSettings);

} // namespace qv
