#include "app/autoplay/Autoplay.h"

#include <cmath>
#include <cstdio>

#include "app/autoplay/LockSolvers.h"
#include "economy/chests/popup/ChestPopupCommon.h"
#include "economy/chests/room/ChestRoomElementBase.h"
#include "economy/chests/room/ChestRoomManager.h"
#include "economy/chests/room/ChestRoomScreenBase.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/skins/ProgressSkinUiController.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/locks/BaseLockController.h"
#include "gameplay/locks/LockController.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "levels/CommonLevelsManager.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/ads/AdMediationStandIn.h"
#include "platform/device/consent/ConsentStandIn.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/consent/window/GDPRWindowController.h"
#include "ui/screens/CanvasVisualBase.h"
#include "ui/screens/ScreensManager.h"

namespace qv::autoplay {

namespace {

// A screen counts as settled once it has been current this many frames (its show started and
// its buttons are wired).
constexpr int SettleFrames = 12;
// The steering finger stays this share of the screen width from where it went down, inside
// the distance at which the steering would move its anchor.
constexpr float SteerRadius = 0.08f;

std::string CurrentScreenName() {
    if (!ScreensManager::HasInstance()) return {};
    CanvasVisualBase* screen = ScreensManager::Instance()->CurrentScreen.Value().Get();
    return screen ? screen->ScreenName() : std::string();
}

engine::Transform* FindByName(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->GetName() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (engine::Transform* found = FindByName(root->GetChild(i), name)) return found;
    return nullptr;
}

} // namespace

std::string Balances::ToJson() const {
    char text[128];
    std::snprintf(text, sizeof text, "{\"main\": %lld, \"premium\": %lld, \"keys\": %lld}", main, premium, keys);
    return text;
}

std::string LevelReport::ToJsonLine() const {
    char text[512];
    std::snprintf(text, sizeof text,
                  "{\"name\": \"%s\", \"result\": \"%s\", \"time\": %.2f, \"finished\": %d, \"lost\": %d, "
                  "\"locks\": %d, \"reward\": %lld",
                  name.c_str(), result.c_str(), static_cast<double>(time), finished, lost, locks, reward);
    std::string line = text;
    if (!skin.empty()) line += ", \"skin\": \"" + skin + "\"";
    if (!videos.empty()) {
        line += ", \"videos\": [";
        for (std::size_t i = 0; i < videos.size(); ++i) line += (i ? ", \"" : "\"") + videos[i] + "\"";
        line += "]";
    }
    if (interstitials > 0) line += ", \"interstitials\": " + std::to_string(interstitials);
    return line + ", \"before\": " + before.ToJson() + ", \"after\": " + after.ToJson() + "}";
}

Autoplay::Autoplay(AutoplayOptions options) : _options(options), _chestHand(options.seed) {
    // The scripted player plays the same way only on a fixed clock: on the real clock of a
    // window, a loaded machine gives it longer frames and another game. Frames still keep to
    // the frame rate on screen; only the game's time steps evenly.
    if (engine::Engine::Exists() && !engine::Engine::Get().GetManualClock() &&
        !engine::Engine::Get().UseManualClock(FixedStep))
        engine::Log::Warning("Autoplay: frames ran before the scripted player came; it plays on the real clock");
    // A run repeats exactly only when every answer lands on the same frame: an answer from the ad
    // or consent stand-in's worker thread can land a frame apart from run to run, and the level built after
    // it plays a little differently. Under the scripted player the stand-in answers on the main
    // thread (the pack's ad tests keep its worker-thread answers).
    if (auto ads = std::dynamic_pointer_cast<engine::AdMediationStandIn>(engine::DeviceServices::Ads())) {
        engine::AdMediationStandInSettings settings = ads->Settings();
        settings.callbacksOnWorkerThread = false;
        ads->SetSettings(settings);
    }
    // The same for the consent SDK, whose answers start-up waits on.
    if (auto consent = std::dynamic_pointer_cast<engine::ConsentStandIn>(engine::DeviceServices::Consent())) {
        engine::ConsentStandInSettings settings = consent->Settings();
        settings.callbacksOnWorkerThread = false;
        consent->SetSettings(settings);
    }
}

Autoplay::~Autoplay() = default;

void Autoplay::Fail(const std::string& why) {
    if (!_failure.empty()) return;
    _failure = why;
    engine::Log::Error("Autoplay: " + why);
}

double Autoplay::Balance() const {
    return MainMoneyHandler::HasInstance() ? MainMoneyHandler::Instance()->Balance() : 0.0;
}

void Autoplay::Emit(const LevelReport& level) {
    LevelReport report = level;
    report.after = CurrentBalances();
    report.interstitials = _interstitials;
    _interstitials = 0;
    ++_levelsPlayed;
    _levelsWon += report.result == "win" ? 1 : 0;
    std::fprintf(_options.out, "%s\n", report.ToJsonLine().c_str());
    std::fflush(_options.out);
}

namespace {

engine::Transform* ScreenRoot(engine::Transform* root) {
    if (root) return root;
    if (!ScreensManager::HasInstance()) return nullptr;
    CanvasVisualBase* screen = ScreensManager::Instance()->CurrentScreen.Value().Get();
    return screen ? screen->transform() : nullptr;
}

} // namespace

bool Autoplay::TapOnScreen(const std::string& objectName, int next, engine::Transform* root) {
    root = ScreenRoot(root);
    engine::Transform* found = root ? FindByName(root, objectName) : nullptr;
    auto* rect = dynamic_cast<engine::RectTransform*>(found);
    if (!rect || !rect->gameObject()->activeInHierarchy()) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    _script->Tap(next, centre, 2);
    _tapWait = next + 6;
    return true;
}

bool Autoplay::TapUnder(engine::Transform* root, const std::string& objectName, int next) {
    return root && TapOnScreen(objectName, next, root);
}

bool Autoplay::ButtonTappable(const std::string& objectName, engine::Transform* root) const {
    root = ScreenRoot(root);
    engine::Transform* found = root ? FindByName(root, objectName) : nullptr;
    if (!found || !found->gameObject()->activeInHierarchy()) return false;
    auto* button = found->gameObject()->GetComponent<engine::Button>();
    return button && button->interactable;
}

bool Autoplay::AnswerConsentWindow(int next) {
    UCM::GDPRWindowController* window = UCM::GDPRWindowController::Current();
    engine::Button* accept = window ? window->AcceptButton() : nullptr;
    if (!accept || !accept->gameObject()->activeInHierarchy() || !accept->interactable) {
        _consentWindowSince = -1;
        if (_consentStep && (!accept || !accept->gameObject()->activeInHierarchy())) {
            EndStep(*_consentStep, "accepted");
            _consentStep.reset();
        }
        return false;
    }
    if (_consentWindowSince < 0) _consentWindowSince = next;
    if (!_consentStep) _consentStep = OpenStep("consent");
    // A player reads it first.
    if (next - _consentWindowSince < SettleFrames) return true;
    auto* rect = dynamic_cast<engine::RectTransform*>(accept->transform());
    if (!rect) return Fail("the consent window's Accept button has no rectangle"), false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    _script->Tap(next, engine::Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f), 2);
    _tapWait = next + 6;
    _consentWindowSince = -1;
    return true;
}

void Autoplay::RewindPath(LevelBase& level) {
    CrowdController* crowd = level.GetCrowdController();
    CrowdMoveController* lead = crowd ? crowd->GetCrowdMoveController() : nullptr;
    if (!lead || _path.waypoints.empty()) return;
    const engine::Vector3 p = lead->transform()->position();
    const engine::Vector2 at(p.x, p.z);
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < _path.waypoints.size(); ++i)
        if (glm::length(_path.waypoints[i] - at) < glm::length(_path.waypoints[nearest] - at)) nearest = i;
    _waypoint = nearest;
}

void Autoplay::LiftFinger(int next) {
    if (!_steering) return;
    _script->Release(next);
    _steering = false;
}

bool Autoplay::BeforeFrame() {
    if (!_failure.empty()) return false;
    if (!_script) _script = &engine::InputServer::Get().UseScripted();
    // The phone's clock moves with the game's frames.
    if (engine::DeviceClock::IsHeld()) engine::DeviceClock::Advance(engine::TimeSpan::FromSeconds(FixedStep));
    const int next = engine::Time::frameCount() + 1;
    if (next < _tapWait) return true;
    // How long the current screen has been up.
    const std::string screen = CurrentScreenName();
    if (screen != _screenName) {
        _screenName = screen;
        _screenSince = next;
    }
    WatchAds();
    TrackPopups(next);
    if (!_options.gallery.empty() && StepGallery(next)) return true;
    if (AnswerConsentWindow(next)) return true;
    if (StepUninvitedPopups(next)) return !StepsDone();
    if (StepChests(next))
        return _failure.empty() && !StepsDone();
    switch (_phase) {
    case Phase::WaitMenu: StepMenu(next); break;
    case Phase::Playing: StepPlaying(next); break;
    case Phase::Finished: StepFinished(next); break;
    }
    if (!_failure.empty()) return false;
    return !StepsDone();
}

bool Autoplay::StepSkinPopup(int next) {
    CommonProgressSkinScreen* popup = nullptr;
    if (ScreensManager::HasInstance())
        for (const auto& shown : ScreensManager::Instance()->ShowedPopups())
            if (auto* candidate = dynamic_cast<CommonProgressSkinScreen*>(shown.Popup.Get()))
                if (candidate->IsActive && !candidate->IsHiding()) popup = candidate;
    if (!popup) {
        _skinPopupSince = -1;
        _skinChosen = false;
        return false;
    }
    if (_skinPopupSince < 0) {
        _skinPopupSince = next;
        engine::Log::Info("Autoplay: the progress-skin popup is up at frame " + std::to_string(next));
    }
    if (_skinChosen || next - _skinPopupSince < SettleFrames) return true;
    // A player takes the new skin for a video when one is ready, and passes it by otherwise.
    const bool get = ButtonTappable("GetButton", popup->transform());
    if (!TapOnScreen(get ? "GetButton" : "SkipButton", next, popup->transform()))
        Fail("the progress-skin popup has no " + std::string(get ? "GetButton" : "SkipButton"));
    _skinChosen = true;
    _current.skin = get ? "get" : "skip";
    return true;
}

bool Autoplay::StepChests(int next) {
    if (!ScreensManager::HasInstance()) return false;
    // A chest popup opened from the room is played first.
    ChestRoomScreenBase* room = nullptr;
    ChestPopupCommon* chestPopup = nullptr;
    for (const auto& shown : ScreensManager::Instance()->ShowedPopups()) {
        PopupBase* popup = shown.Popup.Get();
        if (!popup || !popup->IsActive) continue;
        if (auto* r = dynamic_cast<ChestRoomScreenBase*>(popup)) room = r;
        if (auto* c = dynamic_cast<ChestPopupCommon*>(popup)) chestPopup = c;
    }
    if (chestPopup) room = nullptr;
    PopupBase* top = chestPopup ? static_cast<PopupBase*>(chestPopup) : room;
    if (!top) {
        _chestPopup.clear();
        if (_chestStep) {
            EndStep(*_chestStep, "done");
            _chestStep.reset();
        }
        return false;
    }
    if (_chestPopup != top->ScreenName()) {
        _chestPopup = top->ScreenName();
        _chestPopupSince = next;
    }
    if (_pending && _phase == Phase::WaitMenu && _screenName == "MenuScreen") {
        // The level's reward has landed as the menu came back; what the chests pay is not the level's.
        _current.reward = std::llround(Balance() - _balanceAtStart);
        _pending = false;
        Emit(_current);
    }
    // The room came up with the keys the levels earned.
    if (!_chestStep) _chestStep = OpenStep("chest_room");
    if (next - _chestPopupSince < SettleFrames * 3) return true;
    engine::Transform* root = top->transform();
    if (chestPopup) {
        const ChestPopupState state = chestPopup->State();
        if (chestPopup->CurrentChest() && (state == ChestPopupState::Closed || state == ChestPopupState::ClosedRepeat) &&
            TapUnder(root, "OpenButton", next))
            _tapWait = next + 45;
        return true;
    }
    const ChestRoomChestData& data = ChestRoomManager::Instance()->CurrentChestData();
    if (TapUnder(root, "ContinueButton", next)) return true;
    if (data.CanOpenSlotsCount > 0) {
        std::vector<ChestRoomElementBase*> closed;
        for (const auto& element : room->Elements())
            if (element && !element->IsOpened()) closed.push_back(element.Get());
        if (closed.empty()) return true;
        ChestRoomElementBase* chest = closed[std::uniform_int_distribution<std::size_t>(0, closed.size() - 1)(_chestHand)];
        if (TapUnder(chest->transform(), chest->gameObject()->GetName(), next)) _tapWait = next + 30;
        return true;
    }
    // The keys' set is used up: the player goes on without the videos for more (the next level
    // waits under the room, and some of its enemies do not wait).
    if (TapUnder(root, "NoThanksButton", next)) _tapWait = next + 30;
    return true;
}

void Autoplay::StepMenu(int next) {
    if (!CommonLevelsManager::HasInstance()) return;
    if (StepSkinPopup(next)) return;
    // The menu can be up before start-up has ended (it waits on the ad network); its taps count
    // only once the loading screen has gone.
    if (!GameLoading::LoadingGameEntryPoint::HasInstance() || !GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone())
        return;
    auto* level = dynamic_cast<LevelBase*>(CommonLevelsManager::Instance()->CurrentLevel());
    if (!level || level->CurrentState() != CommonLevelState::Initialized) return;
    if (_screenName != "MenuScreen" || next - _screenSince < SettleFrames) return;
    if (_pending) {
        // The previous level's reward has landed by the time the next menu shows.
        _current.reward = std::llround(Balance() - _balanceAtStart);
        _pending = false;
        Emit(_current);
        if (StepsDone()) return;
    }
    if (_options.meta && _metaQueuedFor != _levelsPlayed) {
        _metaQueuedFor = _levelsPlayed;
        QueueMetaSteps(_metaQueuedFor);
    }
    if (StepMeta(next)) return;
    // A step may have left another screen up; the start waits for the menu to settle again.
    if (_screenName != "MenuScreen" || next - _screenSince < SettleFrames) return;
    std::string error;
    if (!AutoplayPath::Load(level->Name(), _path, error)) return Fail(error);
    if (!TapOnScreen("StartButton", next)) return Fail("the menu of level '" + level->Name() + "' has no StartButton");
    _level = level;
    _current = LevelReport{};
    _current.name = level->Name();
    _balanceAtStart = Balance();
    _current.before = CurrentBalances();
    _revivedThisLevel = false;
    _carelessSince = 0;
    _members.clear();
    _waypoint = 0;
    _phase = Phase::Playing;
}

void Autoplay::WatchMembers(LevelBase& level) {
    for (CharacterBase* member : level.Team(CharacterTeam::Player)) {
        bool known = false;
        for (const auto& seen : _members) known = known || seen.Get() == member;
        if (!known) _members.emplace_back(member);
    }
}

void Autoplay::StepPlaying(int next) {
    auto* level = dynamic_cast<LevelBase*>(_level.Get());
    if (!level) return Fail("level '" + _current.name + "' went away in play");
    WatchMembers(*level);
    if (level->CurrentState() == CommonLevelState::Finished) {
        LiftFinger(next);
        _solver.reset();
        _solving = nullptr;
        _current.result = level->FinishInfo()->IsWin ? "win" : "lose";
        if (_current.result == "lose") _idleLock = false;
        _current.time = level->PlayTime();
        _current.finished = level->FinishedCharactersCount;
        for (const auto& member : _members)
            if (!member || member->CurrentCharacterState() == CharacterState::Killed) ++_current.lost;
        _phase = Phase::Finished;
        return;
    }
    if (level->CurrentState() == CommonLevelState::Started && level->PlayTime() > _options.levelTimeout) {
        char text[160];
        std::snprintf(text, sizeof text, "level '%s' is not over after %.0f s of play", _current.name.c_str(),
                      static_cast<double>(_options.levelTimeout));
        return Fail(text);
    }
    LockController* locks = level->GetLockController();
    if (locks && locks->IsAttemptRunning()) {
        LiftFinger(next);
        BaseLockController* lock = locks->CurrentLockController();
        if (!lock) return;
        // A tutorial door explains its lock first: the close button comes up after a moment.
        if (_screenName == "TutorialScreen") {
            if (next - _screenSince >= SettleFrames && ButtonTappable("Close")) TapOnScreen("Close", next);
            return;
        }
        // The lock is played on its own screen, once that screen has come up.
        const bool onLockScreen = _screenName.size() > 10 &&
                                  _screenName.compare(_screenName.size() - 10, 10, "LockScreen") == 0 &&
                                  _screenName != "FinishLockScreen";
        if (_idleLock) return;
        if (lock != _solving && lock->IsTimerActive() && onLockScreen && next - _screenSince >= SettleFrames) {
            _solver = LockSolver::For(lock);
            _solving = lock;
            _lockCounted = false;
        }
        if (lock == _solving && lock->IsEnded() && lock->IsOpen() && !_lockCounted) {
            ++_current.locks;
            _lockCounted = true;
        }
        if (_solver && lock == _solving) _solver->Step(*_script, next);
        return;
    }
    _solver.reset();
    _solving = nullptr;
    if (_screenName == "ReviveScreen") {
        // The crowd is gone: a video brings it back at the checkpoint, where the path goes on
        // from the waypoint nearest to it.
        LiftFinger(next);
        if (!_revived && next - _screenSince >= SettleFrames && ButtonTappable("ReviveButton") &&
            TapOnScreen("ReviveButton", next)) {
            _revived = true;
            _revivedThisLevel = true;
            _careless = false;
            _current.videos.push_back("revive");
        }
        return;
    }
    if (_revived) {
        _revived = false;
        RewindPath(*level);
    }
    if (_screenName == "GameScreen" && level->CurrentState() == CommonLevelState::Started && !SteerCareless(*level, next))
        Steer(*level, next);
}

void Autoplay::Steer(LevelBase& level, int next) {
    CrowdController* crowd = level.GetCrowdController();
    CrowdMoveController* lead = crowd ? crowd->GetCrowdMoveController() : nullptr;
    if (!lead || _path.waypoints.empty()) return;
    const engine::Vector3 p = lead->transform()->position();
    const engine::Vector2 at(p.x, p.z);
    while (_waypoint + 1 < _path.waypoints.size() && glm::length(_path.waypoints[_waypoint] - at) < _path.arrive)
        ++_waypoint;
    SteerTowards(_path.waypoints[_waypoint], level, next);
}

void Autoplay::SteerTowards(engine::Vector2 target, LevelBase& level, int next) {
    CrowdController* crowd = level.GetCrowdController();
    CrowdMoveController* lead = crowd ? crowd->GetCrowdMoveController() : nullptr;
    if (!lead) return;
    const engine::Vector3 p = lead->transform()->position();
    const engine::Vector2 at(p.x, p.z);
    engine::Vector2 heading = target - at;
    const float distance = glm::length(heading);
    if (distance < 1e-3f) return;
    heading /= distance;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (!_steering) {
        // Once the game screen has come up again (after the menu or a lock), the finger goes down.
        if (next - _screenSince < SettleFrames) return;
        _anchor = {width * 0.5f, height * 0.4f};
        _script->Press(next, _anchor);
        _steering = true;
        _stillSince = next;
        _stillAt = at;
        return;
    }
    // A finger that steers nothing (its press fell on a covered screen) is lifted and put down again.
    if (glm::length(at - _stillAt) > 0.05f) {
        _stillAt = at;
        _stillSince = next;
    } else if (next - _stillSince > 30) {
        LiftFinger(next);
        return;
    }
    // The screen's x is the world's x, its y the world's z.
    _script->Move(next, _anchor + heading * (SteerRadius * width));
}

void Autoplay::StepFinished(int next) {
    if (next - _screenSince < SettleFrames) return;
    if (_screenName == "FinishWinScreen") {
        // The multiplied reward is taken whenever it is offered with a video ready; the video
        // plays out on its own and the screen goes on by itself.
        if (ButtonTappable("MultiplierButton")) {
            if (!TapOnScreen("MultiplierButton", next)) return Fail("the win screen's MultiplierButton went away");
            _current.videos.push_back("multiplier");
        } else if (!TapOnScreen("NextButton", next)) {
            return Fail("the win screen has no NextButton");
        }
    } else if (_screenName == "FinishLoseScreen") {
        if (!TapOnScreen("RestartButton", next)) return Fail("the lose screen has no RestartButton");
    } else if (_screenName != "MenuScreen") {
        return;
    }
    _pending = true;
    _phase = Phase::WaitMenu;
}

} // namespace qv::autoplay
