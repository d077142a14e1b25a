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
// members, members lost, locks solved and the reward (main currency gained by the level).

#include <cstdio>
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
class CommonLevel;
class LevelBase;
} // namespace qv

namespace qv::autoplay {

class LockSolver;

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
    const std::vector<LevelReport>& Reports() const { return _reports; }

private:
    enum class Phase { WaitMenu, Playing, Finished };
    void StepMenu(int next);
    void StepPlaying(int next);
    void StepFinished(int next);
    void Steer(LevelBase& level, int next);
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
    std::vector<LevelReport> _reports;
    // The chests: the tapping hand, the popup up and since when.
    std::mt19937 _chestHand;
    std::string _chestPopup;
    int _chestPopupSince = 0;
    std::string _failure;
};

} // namespace qv::autoplay
