#pragma once
// Short information texts on the game screen (a key-card door that refused, ...): one at a
// time; the panel's animator hides it after the text's duration and its hide animation reports
// back through the event bus.

#include <memory>
#include <string>
#include <vector>

#include "core/events/IEventHandler.h"
#include "core/singletons/DelayManager.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "platform/assets/Asset.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Animator;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class GameScreenInfoTextSettings : public engine::ScriptableObject {
public:
    std::string Text;
    // Real seconds before the text starts to hide.
    float Duration = 0;
};

class GameInfoTextUiController : public EventHandlerBase, public IScreenComponent {
public:
    struct TextInfo {
        GameInfoType Type = GameInfoType::None;
        std::shared_ptr<GameScreenInfoTextSettings> Settings;
    };
    static constexpr const char* HideTrigger = "Hide";
    static constexpr const char* HidedEventKey = "Game/Animations/GameInfoHided";
    static int HideTriggerName();

    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnEvent(const std::string& eventKey, const EventParameters& pars) override;
    void OnDestroy() override;

    void ShowSettings(const GameScreenInfoTextSettings& settings);
    bool IsPlaying() const { return _isPlaying; }

    // Content data.
    engine::Ref<engine::Animator> _infoAnimator;
    engine::Ref<engine::Text> _infoText;
    std::vector<TextInfo> _availableSettings;

private:
    static const engine::TypeRegistration reflection;
    void OnGameInfo(GameInfoType type);
    void SwitchPanel(bool isOn);
    void StopWaiting();

    bool _isPlaying = false;
    engine::SubscriptionToken _gameInfoToken = 0;
    engine::RoutineHandle _hideDelay;
    engine::RoutineHandle _hideTimeout;
};

} // namespace qv
