#pragma once
// The base of every screen and popup: created once, then initialised, shown and hidden any
// number of times. Its parts (screen components, control elements, pointer listeners, object
// switchers) follow it in a fixed order, and a show or hide is animated by its show/hide
// sequence, by animator triggers, or not at all. Four one-shot events mark the moments:
// OnInitialize, OnShown (when the show starts), OnStartHide and OnHide (when the hide ends).
//
// A show asked for while the screen is still hiding is kept and runs when the hide ends.

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/DelayManager.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/animated/DynamicShowHideUiElementsSequence.h"
#include "ui/screens/IScreen.h"
#include "ui/screens/OneShotEvent.h"
#include "ui/screens/ScreenBaseHideInfo.h"
#include "ui/ScreenBaseShowInfo.h"

namespace engine {
class Animator;
class BaseRaycaster;
class Canvas;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ButtonPointerListener;
class IScreenComponent;
class ScreenControlElementBase;
class StateMachineCustomBehaviour;

class CanvasVisualBase : public engine::Behaviour, public IScreen {
public:
    OneShotEvent<const ScreenBaseShowInfo*> OnInitialize;
    OneShotEvent<> OnShown;
    OneShotEvent<> OnStartHide;
    OneShotEvent<> OnHide;

    // Once, right after the screen is instantiated.
    virtual void Create();
    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    // Nothing when shown already; kept for the end of the hide when hiding.
    void Show() override;
    // Nothing when not active. Subclasses customise hiding through Hide and InvokeHideCallback.
    void HideScreen(std::shared_ptr<ScreenBaseHideInfo> data) final;
    virtual void Hide() {}
    // When the show sequence has finished (not on the animator path or without animation).
    virtual void InvokeShowCallback() {}
    // Ends a hide: inactive and invisible, then OnHide.
    virtual void InvokeHideCallback();
    virtual void SwitchVisibility(bool isActive);
    void SwitchActivityCompletely(bool isActive);
    void SwitchInput(bool isActive);

    std::string ScreenName() const;
    const std::string& SnakeCaseScreenName();
    engine::Canvas* ScreenCanvas() const { return screenCanvas.Get(); }
    bool IsCustomSorting() const;
    int UniversalScreenOffset() const { return _universalScreenOffset; }
    int SortingOrder() const;
    void SetSortingOrder(int order);
    int ActiveAnimatorsCount() const;
    // Between the start of a hide and its end.
    bool IsHiding() const { return _hidePending; }
    bool WasShowed() const { return _wasShowed; }
    const std::shared_ptr<ScreenBaseShowInfo>& ShowData() const { return _showData; }
    const std::shared_ptr<ScreenBaseHideInfo>& HideData() const { return _hideData; }

    bool IsActive = false;
    int NestingIndex = -1;
    // When set, a hide without animation waits for the owner's InvokeHideCallback.
    bool ManualControlHideCallback = false;

    // Editor data.
    engine::Ref<engine::Canvas> screenCanvas;
    engine::Ref<engine::BaseRaycaster> raycaster;
    bool _shouldTurnOffRaycasterBeforeAnimating = true;
    std::vector<engine::Ref<engine::Animator>> animators;
    DynamicShowHideUiElementsSequence _showHideAnimation;
    SceneObjectsSwitcher showObjectsSwitcher;
    SceneObjectsSwitcher showObjectsSwitcherWithScreenComponents;
    bool _shouldAlwaysHideWithoutAnimation = false;
    bool _shouldControlIncativeComponents = false;
    std::vector<engine::Ref<ScreenControlElementBase>> controlElements;
    std::vector<engine::Ref<ButtonPointerListener>> _pointerListeners;
    int _universalScreenOffset = 1;

    void OnDestroy() override;

protected:
    static const engine::TypeRegistration reflection;
    // The show steps; false when nothing was shown (active already, or deferred to the hide's end).
    bool BeginShow();

    std::shared_ptr<ScreenBaseShowInfo> _showData;
    std::shared_ptr<ScreenBaseHideInfo> _hideData;
    bool _wasShowed = false;

private:
    struct ScreenPart {
        engine::Ref<engine::Component> owner;
        IScreenComponent* part = nullptr;
    };
    struct AnimatorBehaviour {
        engine::Ref<engine::Animator> animator;
        StateMachineCustomBehaviour* behaviour = nullptr;
        engine::SubscriptionToken exitToken = 0;
    };
    template <typename F> void ForEachPart(F&& f);
    void SwitchActivity(bool isActive, bool withAnimation);
    void WaitForAnimatorExit();
    void StopWaitingForAnimatorExit();
    void OnAnimatorStateExit();
    float LongestAnimatorClip() const;

    std::vector<AnimatorBehaviour> _screenAnimatorBehaviours;
    std::vector<ScreenPart> _screenComponents;
    std::string _snakeCaseScreenName;
    bool _hidePending = false;
    bool _showAfterHide = false;
    engine::RoutineHandle _animatorHideTimeout;
};

} // namespace qv
