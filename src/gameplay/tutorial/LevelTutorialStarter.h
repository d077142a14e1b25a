#pragma once
// Asks the tutorial manager for one tutorial when its level starts and completes it on the key of
// what the tutorial teaches: a bus event, or the down key of a pointer listener (the pack's
// training level shows the mask popup with the steering hand and completes it when a finger goes
// down on the steering area, "GameDown"). The tutorial never outlives the level: a level that
// ends first takes its popup down.

#include <memory>
#include <string>

#include "core/events/IEventHandler.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class ButtonPointerListener;
class CommonLevel;
class CommonTutorialConfig;
enum class CommonLevelState;

class LevelTutorialStarter : public engine::Behaviour, public IEventHandler {
public:
    void Start() override;
    void OnDestroy() override;
    void OnEvent(const std::string& eventKey, const EventParameters& pars) override;

    bool IsRequested() const { return _isRequested; }

    // Editor data.
    engine::Ref<CommonLevel> _level;
    std::shared_ptr<CommonTutorialConfig> _tutorialConfig;
    std::string _completeEventKey;

private:
    static const engine::TypeRegistration reflection;
    void LevelStateChanged(CommonLevelState state);
    void PointerDown(const std::string& key, ButtonPointerListener* listener);
    void Complete();
    void StopListening();
    void Cancel();

    engine::SubscriptionToken _stateToken = 0;
    engine::SubscriptionToken _pointerToken = 0;
    bool _isListening = false;
    bool _isRequested = false;
};

} // namespace qv
