#pragma once
// Fades a canvas group in after a delay each time its screen shows (close buttons and hints
// that should appear late); screens may also fade it in and out themselves.

#include "platform/ui/CanvasGroup.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "ui/IScreenComponent.h"

namespace engine {
class CanvasGroup;
struct TypeRegistration;
} // namespace engine

namespace qv {

class DelayedShowUiElement : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;

    void ShowElement();
    void ShowElement(float delay, float duration);
    void HideElement(float delay, float duration);
    void StopTweeners();

    float DelayToShowButton() const { return _delayToShowButton; }
    float DurationToShowButton() const { return _durationToShowButton; }
    void Setup(engine::CanvasGroup* group, float delay, float duration, bool isAutomaticControl = true);
    void OnDestroy() override { StopTweeners(); }

private:
    static const engine::TypeRegistration reflection;
    void ChangeVisibility(bool isVisible, float delay, float duration);

    bool _isAutomaticControl = true;
    float _delayToShowButton = 0;
    float _durationToShowButton = 0;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Tween _showTweener;
};

} // namespace qv
