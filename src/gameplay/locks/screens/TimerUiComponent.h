#pragma once
// The countdown text of a lock screen: minutes and seconds left (whole seconds, rounded up),
// in the warning colour with its animation at or below the warning time.

#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Animator;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class BaseLockController;

class TimerUiComponent : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void GameTimeChanged(float time);

    // Editor data. The format takes the minutes as {0} and the seconds as {1}.
    engine::Ref<engine::Text> _timeText;
    std::string _gameTime = "Time {0}:{1}";
    float _warningTime = 10;
    engine::Color _warningTextColor{1, 0, 0, 1};
    engine::Color _defaultTextColor{1, 1, 1, 1};
    engine::Ref<engine::Animator> _animatorText;

    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void StopListening();

    engine::Ref<BaseLockController> _lockController;
    engine::SubscriptionToken _timeToken = 0;
};

} // namespace qv
