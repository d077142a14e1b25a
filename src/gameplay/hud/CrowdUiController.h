#pragma once
// The crowd's member count on the game screen; it bounces on every change.

#include "gameplay/hud/HudBounce.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Text;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CrowdController;

class CrowdUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // Content data.
    engine::Ref<engine::Transform> _targetCurrencyPoint;
    float _bounceScaleValue = 1;
    float _bounceDuration = 0;
    engine::AnimationCurve _bounceCurve;
    engine::Ref<engine::Text> _crowdCountText;

private:
    static const engine::TypeRegistration reflection;
    void OnCrowdCapacityChanged(int count);
    void Unsubscribe();
    // The crowd's member count as it stands, on the counter.
    void ShowCount();

    HudBounce _scaleTargetTween;
    engine::Ref<CrowdController> _crowd;
    engine::SubscriptionToken _token = 0;
};

} // namespace qv
