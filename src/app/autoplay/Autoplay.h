#pragma once
// The scripted player behind `quorvalen --autoplay`: plays the levels in catalogue order by
// touch alone, through the input server's scripted driver and the game's own screens. On the
// menu it taps the start button, in play it steers the crowd's lead point along the level's
// authored path (content/Autoplay/<level>.json) with one finger, at a lock it plays the
// minigame, on the consent window of a first start it taps Accept, on the revive screen it
// watches the video, and on the win or lose screen it taps the
// button that goes on (the win's multiplied reward for a video whenever it is offered with a
// video ready; ads then play out on their own). When the chest room opens on the menu it taps
// chests at random (seeded) while keys are left and then goes on without the videos for more;
// a chest popup's chest it opens. It only reads what
// the game shows (screens, positions, the lock's pieces) and calls nothing of the game.
//
// One JSON line per level goes to the output: name, result, time (seconds of play), finished
// members, members lost, locks solved and the reward (main currency gained by the level), with
// the balances before and after it. Between levels, on the menu, it plays the meta loop as a
// player would (AutoplayMeta.cpp): an idle card, the offline reward after time away, the offer,
// the wheel, "Remove ads", a long session that brings the rate-us popup; each such step is one
// JSON line too, with the balances and the saved files it changed.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayPath.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class ScriptedInput;
class Transform;
}

namespace qv {
class CharacterBase;
class ISkinReward;
class CommonLevel;
class LevelBase;
} // namespace qv

namespace qv::autoplay {

class LockSolver;

// The player's three balances: the main currency, the premium currency and keys.
struct Balances {
    long long main = 0, premium = 0, keys = 0;
    std::string ToJson() const;
};

struct LevelReport {
    std::string name;
    std::string result; // "win" or "lose"
    float time = 0;
    int finished = 0;
    int lost = 0;
    int locks = 0;
    long long reward = 0;
    // What the player chose in the progress-skin popup after this level ("get", "skip"), or empty.
    std::string skin;
    // Videos watched for the level ("revive", "multiplier") and interstitials shown since the last line.
    std::vector<std::string> videos;
    int interstitials = 0;
    Balances before, after;
    std::string ToJsonLine() const;
};

// One step of the meta loop: what the player did, how it ended, the balances before and after
// it and the files of the data folder it changed (by their contents).
struct StepReport {
    std::string step;
    std::string result; // "done", or why it could not be done
    Balances before, after;
    std::vector<std::string> files;
    std::string ToJsonLine() const;
};

struct AutoplayOptions {
    // Levels to play before the run ends; 0 plays on until quit.
    int levels = 0;
    // Seconds of play after which a level counts as stuck (the run then fails).
    float levelTimeout = 180.0f;
    // Where the JSON lines go.
    std::FILE* out = stdout;
    // Which chests the player taps.
    unsigned seed = 0;
    // Meta-loop steps after which the run ends (levels and steps, whichever comes first); 0: no limit.
    int steps = 0;
    // With a folder: each screen and popup the player meets is written there as a PNG once it
    // has settled (the first time only; a window is needed).
    std::string gallery;
    // Plays the meta loop between levels (off: only levels, chests and the popups that come by themselves).
    bool meta = true;
};

class Autoplay {
public:
    // The game time of each frame while the scripted player plays, in a window too.
    static constexpr double FixedStep = 1.0 / 60.0;

    // Made before the first frame: it puts the engine on a fixed clock.
    explicit Autoplay(AutoplayOptions options);
    ~Autoplay();
    // Before each frame: looks at the game and queues the finger's events for the next frame.
    // False once the asked levels are played or the run failed.
    bool BeforeFrame();
    bool Failed() const { return !_failure.empty(); }
    const std::string& Failure() const { return _failure; }
    // What was played so far (the lines themselves are written as they happen and not kept, so a
    // long session holds no growing history).
    int LevelsPlayed() const { return _levelsPlayed; }
    int LevelsWon() const { return _levelsWon; }
    int StepsPlayed() const { return _stepsPlayed; }
    // The phone's clock the scripted player plays on: held at one moment on every run, moved by
    // each frame's time and by the steps that pass time. Called before the first scene loads.
    static void HoldDeviceClock();
    static Balances CurrentBalances();

private:
    enum class Phase { WaitMenu, Playing, Finished };
    void StepMenu(int next);
    void StepPlaying(int next);
    void StepFinished(int next);
    void Steer(LevelBase& level, int next);
    // The finger steers the lead point towards `target` (world x, z).
    void SteerTowards(engine::Vector2 target, LevelBase& level, int next);
    void LiftFinger(int next);
    void Fail(const std::string& why);
    // Taps the centre of the named object under the current screen (or under root); false when
    // not there.
    bool TapOnScreen(const std::string& objectName, int next, engine::Transform* root = nullptr);
    // The named button under the current screen (or under root) is shown and takes taps.
    bool ButtonTappable(const std::string& objectName, engine::Transform* root = nullptr) const;
    // While the progress-skin popup is open the player answers it once; true while it is open.
    bool StepSkinPopup(int next);
    // Taps Accept on the consent window while it shows (start-up waits for it); false when none shows.
    bool AnswerConsentWindow(int next);
    // The chest room and the chest popup, played as a player would while one is up; false
    // when neither is.
    bool StepChests(int next);
    // Taps the centre of the named object under root; false when not there or hidden.
    bool TapUnder(engine::Transform* root, const std::string& objectName, int next);
    // After a revive: the path goes on from the waypoint nearest to the crowd.
    void RewindPath(LevelBase& level);
    void Emit(const LevelReport& report);
    void WatchMembers(LevelBase& level);
    double Balance() const;

    // The meta loop (AutoplayMeta.cpp). An action returns true once it is over.
    using Action = std::function<bool(int next)>;
    struct MetaStep {
        std::string name;
        std::vector<Action> actions;
        std::size_t at = 0;
        bool started = false;
        int since = 0;
        int timeout = 0;
        StepReport report;
        std::map<std::string, std::uint64_t> files;
    };
    // The steps the player takes on the menu after `played` levels.
    void QueueMetaSteps(int played);
    // Runs the queued steps; true while one runs.
    bool StepMeta(int next);
    void BeginStep(const std::string& name, std::vector<Action> actions, int next, int timeout = 60 * 60);
    void EndStep(MetaStep& step, const std::string& result);
    // A step the player meets rather than starts (the consent window, the chest room): open from now.
    std::unique_ptr<MetaStep> OpenStep(const std::string& name);
    bool StepsDone() const;
    // Popups that come up by themselves (the rate-us popup over the win screen, the offline reward
    // on a return) are answered as a step of their own; true while one is up.
    bool StepUninvitedPopups(int next);
    // Notes when each popup came up.
    void TrackPopups(int next);
    // Writes the gallery's pictures; true while the player holds still for one.
    bool StepGallery(int next);
    // Whether every member of the crowd on the menu wears the skin: "wearing <id>", or what it wears.
    std::string CrowdWears(const ISkinReward& skin) const;
    // Counts interstitials as their placeholder comes up.
    void WatchAds();
    // While the crowd is past a checkpoint in the level chosen for it, it walks into the nearest
    // live hazard so the revive is met; false when not in that mode.
    bool SteerCareless(LevelBase& level, int next);
    // Building blocks of steps.
    // Taps the object under the popup (or screen) of that name once it has settled; an optional
    // one that is not offered ends the step, or goes on at action `skipTo` (to leave a screen).
    Action TapIn(const std::string& popup, const std::string& object, bool optional = false, int skipTo = -1);
    Action WaitGone(const std::string& popup);
    Action WaitFrames(int frames);
    Action Do(std::function<void()> what);
    engine::Transform* PopupRoot(const std::string& popup, int* since = nullptr) const;

    AutoplayOptions _options;
    engine::ScriptedInput* _script = nullptr;
    Phase _phase = Phase::WaitMenu;
    engine::Ref<CommonLevel> _level;
    AutoplayPath _path;
    std::size_t _waypoint = 0;
    bool _steering = false;
    engine::Vector2 _anchor{0};
    // Where the lead point stood when it last moved, and since when it stands.
    engine::Vector2 _stillAt{0};
    int _stillSince = 0;
    int _tapWait = 0;
    std::unique_ptr<LockSolver> _solver;
    const void* _solving = nullptr;
    std::vector<engine::Ref<CharacterBase>> _members;
    LevelReport _current;
    double _balanceAtStart = 0;
    bool _lockCounted = false;
    bool _pending = false;
    bool _revived = false;
    int _skinPopupSince = -1;
    bool _skinChosen = false;
    std::string _screenName;
    int _screenSince = 0;
    int _consentWindowSince = -1;
    int _levelsPlayed = 0;
    int _levelsWon = 0;
    // The chests: the tapping hand, the popup up and since when.
    std::mt19937 _chestHand;
    std::string _chestPopup;
    int _chestPopupSince = 0;
    std::string _failure;
    // The meta loop: steps queued for this menu visit, the one running, what was played.
    std::deque<MetaStep> _queue;
    int _stepsPlayed = 0;
    int _metaQueuedFor = -1;
    std::map<std::string, int> _popupSince;
    bool _adUp = false;
    int _interstitials = 0;
    bool _careless = false;
    int _carelessSince = 0;
    int _carelessLevels = 0;
    bool _revivedThisLevel = false;
    // Gallery runs only: the next lock is left to its countdown, so its level (one without a
    // checkpoint) is lost for the lose screen's picture, and then played again.
    bool _idleLock = false;
    std::map<std::string, bool> _shot;
    // The chest room, played as a step of its own while it is up.
    std::unique_ptr<MetaStep> _chestStep;
    std::unique_ptr<MetaStep> _consentStep;
};

} // namespace qv::autoplay
