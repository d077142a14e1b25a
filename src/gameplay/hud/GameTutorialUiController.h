#pragma once
// The drag hint on the first show of a level: it fades out a moment after the player starts
// dragging.

#include <string>

#include "core/events/IEventHandler.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class GameObject;
struct TypeRegistration;
} // namespace engine

namespace qv {

class DelayedShowUiElement;

class GameTutorialUiController : public EventHandlerBase, public IScreenComponent {
public:
    static constexpr const char* DraggingStartKey = "GameDraggingStart";

    void Create() override {}
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override;
    void Hide() override;
    void OnEvent(const std::string& eventKey, const EventParameters& pars) override;
    void OnDestroy() override;

    // Content data.
    engine::Ref<engine::GameObject> _tutorialObjectRoot;
    engine::Ref<DelayedShowUiElement> _tutorialUiElement;
    float _delayToHideTutorialElement = 0;

private:
    static const engine::TypeRegistration reflection;
    void Unsubscribe();
    bool _isSubscribed = false;
};

} // namespace qv
