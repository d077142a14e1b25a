#pragma once
// The fever gauge of the game screen's HUD: a gauge for the level being played, filled by
// each member the crowd recruits and drained with the frame time while the screen shows.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CrowdController;
class FeverModeInfo;
class FeverModeSettings;
class FeverModeUiElement;

class FeverModeHudController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnDestroy() override;

    const std::shared_ptr<FeverModeInfo>& Info() const { return _info; }

    // Content data.
    std::shared_ptr<FeverModeSettings> _settings;
    engine::Ref<FeverModeUiElement> _view;

private:
    static const engine::TypeRegistration reflection;
    void OnCrowdCapacityChanged(int count);
    void Release();

    std::shared_ptr<FeverModeInfo> _info;
    engine::Ref<CrowdController> _crowd;
    engine::SubscriptionToken _crowdToken = 0;
    int _lastCount = 0;
};

} // namespace qv
