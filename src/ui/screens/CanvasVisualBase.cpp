/*
 * Runs a screen through creation, data, showing and hiding, and passes each step to the parts
 * found among its children. Create comes first, as it fills the part list. Showing and hiding both
 * go through SwitchActivity, which picks the show/hide sequence, the animators or an instant
 * switch; a hide then finishes in InvokeHideCallback. IsActive stays true while the screen is
 * hiding, and _hidePending tells that phase from being shown. Parts and subscribers may destroy
 * the screen, so code that goes on after an event first checks a reference to itself.
 */
#include "ui/screens/CanvasVisualBase.h"

#include <algorithm>
#include <sstream>

#include "core/events/AnimatorHelper.h"
#include "core/events/AnimatorParameter.h"
#include "core/events/StateMachineCustomBehaviour.h"
#include "core/text/StringUtils.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/events/BaseRaycaster.h"
#include "platform/ui/Canvas.h"
#include "ui/IScreenComponent.h"
#include "ui/buttons/ButtonPointerListener.h"
#include "ui/controls/ScreenControlElementBase.h"

namespace qv {

template <typename F> void CanvasVisualBase::ForEachPart(F&& f) {
    // A copy: a part may hide or destroy parts of the same screen while it runs.
    const std::vector<ScreenPart> parts = _screenComponents;
    // The part pointer alone cannot tell whether its object still exists; the owner reference can,
    // so a part destroyed earlier in the pass is skipped.
    for (const ScreenPart& p : parts)
        if (p.owner) f(*p.part);
}

void CanvasVisualBase::Create() {
    SwitchVisibility(false);
    _screenComponents.clear();
    for (IScreenComponent* part : gameObject()->GetComponentsInChildren<IScreenComponent>(_shouldControlIncativeComponents)) {
        // A part that is not a component has no lifetime to track and is left out.
        auto* owner = dynamic_cast<engine::Component*>(part);
        if (owner) _screenComponents.push_back({engine::Ref<engine::Component>(owner), part});
    }
    // Stable, so parts of equal order keep the order in which they were found: A(1), B(0), C(1)
    // run as B, A, C.
    std::stable_sort(_screenComponents.begin(), _screenComponents.end(),
                     [](const ScreenPart& a, const ScreenPart& b) { return a.part->Order() < b.part->Order(); });
    _showHideAnimation.Create();
    ForEachPart([](IScreenComponent& part) { part.Create(); });
}

void CanvasVisualBase::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    // Kept for the whole show, because BeginShow reads the animation wish from it. Null data is
    // allowed and reaches the parts as null.
    _showData = std::move(data);
    const ScreenBaseShowInfo* info = _showData.get();
    ForEachPart([info](IScreenComponent& part) { part.Initialize(info); });
    OnInitialize.Raise(info);
}

void CanvasVisualBase::Show() { BeginShow(); }

// Returns true only if this call showed the screen and the screen outlived its OnShown
// subscribers. A call on a screen already shown changes nothing.
bool CanvasVisualBase::BeginShow() {
    if (IsActive) {
        // Still hiding: the show runs once the hide has ended.
        if (_hidePending) _showAfterHide = true;
        return false;
    }
    _wasShowed = true;
    ForEachPart([](IScreenComponent& part) { part.Show(); });
    // Rebuilt on each show. The end of the previous hide dropped the exit subscriptions, so
    // clearing the list leaves none behind.
    _screenAnimatorBehaviours.clear();
    for (const auto& animator : animators) {
        if (!animator) continue;
        for (StateMachineCustomBehaviour* b : animator->GetBehaviours<StateMachineCustomBehaviour>())
            _screenAnimatorBehaviours.push_back({animator, b, 0});
    }
    // Set after the parts have run, so a part that calls HideScreen from its own Show is ignored;
    // a control element or an OnShown subscriber that does so is obeyed.
    IsActive = true;
    SwitchVisibility(true);
    showObjectsSwitcherWithScreenComponents.SwitchActivity(true);
    // Without show data the screen appears at once.
    SwitchActivity(true, _showData && _showData->ShouldShowWithAnimation);
    const auto elements = controlElements;
    for (const auto& element : elements) {
        if (!element) continue;
        if (element->CanShow()) element->TryShow();
        else element->ForceSwitchAvailability(false);
    }
    // A subscriber may destroy the screen: the callers then stop as after a show that did nothing.
    engine::Ref<CanvasVisualBase> self(this);
    OnShown.Raise();
    return static_cast<bool>(self);
}

void CanvasVisualBase::HideScreen(std::shared_ptr<ScreenBaseHideInfo> data) {
    if (!IsActive) return;
    // The latest wish wins: hide, show, hide leaves the screen hidden.
    _showAfterHide = false;
    _hideData = data;
    // Set before anything else runs: InvokeHideCallback finishes a hide only while this is set,
    // and a Show arriving from now on is put off instead of dropped.
    _hidePending = true;
    ForEachPart([](IScreenComponent& part) { part.Hide(); });
    const auto elements = controlElements;
    for (const auto& element : elements)
        if (element) element->Hide();
    const auto listeners = _pointerListeners;
    // Releases buttons still held down, which would otherwise wait for a pointer-up on a screen
    // that is going away.
    for (const auto& listener : listeners)
        if (listener) listener->ForcePointerUp();
    engine::Ref<CanvasVisualBase> self(this);
    OnStartHide.Raise();
    if (!self) return;
    Hide();
    // A hook may have ended the hide already (through InvokeHideCallback).
    if (!self || !_hidePending) return;
    SwitchActivity(false, data && data->ShouldHideWithAnimation && !_shouldAlwaysHideWithoutAnimation);
}

// Tries the show/hide sequence first, then the animators. A request for animation that neither can
// serve falls through to the instant switch, so the hide still ends.
void CanvasVisualBase::SwitchActivity(bool isActive, bool withAnimation) {
    // When hiding without the flag, the raycaster keeps taking input during the animation, and
    // InvokeHideCallback turns it off at the end.
    if (raycaster && (isActive || _shouldTurnOffRaycasterBeforeAnimating)) raycaster->SetEnabled(isActive);
    // An active animator is not enough: the end of a hide is learned from a state behaviour's exit
    // event, so at least one behaviour is needed too.
    const bool animatorsUsable = ActiveAnimatorsCount() > 0 && !_screenAnimatorBehaviours.empty();
    engine::Ref<CanvasVisualBase> self(this);
    if (withAnimation && _showHideAnimation.IsValid()) {
        if (isActive)
            _showHideAnimation.Show([self] { if (self) self->InvokeShowCallback(); }, false);
        else
            _showHideAnimation.Hide([self] { if (self) self->InvokeHideCallback(); }, false);
        return;
    }
    if (withAnimation && animatorsUsable) {
        AnimatorUtills::Trigger trigger;
        trigger.Name = isActive ? "Show" : "Hide";
        // Subscribed before the trigger is set, so that the exit cannot be missed.
        if (!isActive) WaitForAnimatorExit();
        AnimatorUtills::AnimatorHelper::AnimatorsSet(animators, trigger);
        return;
    }
    if (isActive) {
        _showHideAnimation.ForceShow();
    } else if (!ManualControlHideCallback) {
        // With manual control the hide stays pending until someone calls InvokeHideCallback, which
        // also clears the flag, so it holds for one hide.
        InvokeHideCallback();
    }
}

void CanvasVisualBase::WaitForAnimatorExit() {
    // A second hide request during the animation would otherwise subscribe twice and leave the
    // first timer running.
    StopWaitingForAnimatorExit();
    engine::Ref<CanvasVisualBase> self(this);
    for (AnimatorBehaviour& entry : _screenAnimatorBehaviours) {
        if (!entry.animator || !entry.behaviour) continue;
        entry.exitToken = entry.behaviour->OnStateExitEvent.Subscribe([self] {
            if (self) self->OnAnimatorStateExit();
        });
    }
    // A controller whose hide state is never left must not keep the screen hiding for good.
    const float limit = LongestAnimatorClip();
    _animatorHideTimeout = DelayManager::Instance()->ExecuteInTimeUnscaled(limit, [self, limit] {
        if (!self || !self->_hidePending) return;
        std::ostringstream text;
        text << "CanvasVisualBase: the hide animation of " << self->ScreenName()
             << " never left its state; the hide ends after " << limit << " s";
        engine::Log::Warning(text.str());
        // This timer is the one now firing, so its handle is dropped before InvokeHideCallback
        // would try to stop it.
        self->_animatorHideTimeout = {};
        self->InvokeHideCallback();
    });
}

void CanvasVisualBase::StopWaitingForAnimatorExit() {
    for (AnimatorBehaviour& entry : _screenAnimatorBehaviours) {
        // A behaviour lives as long as its animator.
        if (entry.exitToken && entry.animator && entry.behaviour) entry.behaviour->OnStateExitEvent.Unsubscribe(entry.exitToken);
        entry.exitToken = 0;
    }
    // The manager may already be gone at shutdown, so it is asked for only while it exists.
    if (_animatorHideTimeout && DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_animatorHideTimeout);
    _animatorHideTimeout = {};
}

// With several animators the first exit ends the hide for all of them, and unsubscribing here
// keeps the later ones from calling again.
void CanvasVisualBase::OnAnimatorStateExit() {
    StopWaitingForAnimatorExit();
    InvokeHideCallback();
}

// Looks at every state, not just the hide state, so the result is an upper guess. Clips are asked
// of the controller in use, not of its source. With no clips the result is 0.
float CanvasVisualBase::LongestAnimatorClip() const {
    float longest = 0;
    for (const auto& animator : animators) {
        if (!animator || !animator->runtimeAnimatorController) continue;
        const engine::RuntimeAnimatorController& controller = *animator->runtimeAnimatorController;
        const engine::AnimatorController* source = controller.Source();
        if (!source) continue;
        for (const engine::AnimatorState& state : source->states)
            if (auto clip = controller.ClipOf(state)) longest = std::max(longest, clip->length);
    }
    return longest;
}

// The common end of a hide. Turning input off, closing the sequence and dropping the exit wait
// happen on each call; the rest runs once per hide, guarded by _hidePending, so a late exit event
// or a second call raises no extra OnHide.
void CanvasVisualBase::InvokeHideCallback() {
    SwitchInput(false);
    _showHideAnimation.Close();
    StopWaitingForAnimatorExit();
    if (!_hidePending) return;
    ManualControlHideCallback = false;
    IsActive = false;
    SwitchVisibility(false);
    showObjectsSwitcherWithScreenComponents.SwitchActivity(false);
    // Cleared before OnHide is raised, so a subscriber can show the screen again straight away.
    _hidePending = false;
    // An OnHide subscriber may destroy the screen; nothing of it is touched after that.
    engine::Ref<CanvasVisualBase> self(this);
    OnHide.Raise();
    if (!self) return;
    if (_showAfterHide) {
        // Cleared before showing, so the remembered wish is used once. If a subscriber has already
        // shown the screen, BeginShow ignores this call.
        _showAfterHide = false;
        Show();
    }
}

void CanvasVisualBase::SwitchVisibility(bool isActive) {
    if (screenCanvas) screenCanvas->SetEnabled(isActive);
    showObjectsSwitcher.SwitchActivity(isActive);
}

// Switches at once, without starting the parts, raising OnShown or setting IsActive. When hiding,
// it completes a pending hide unless manual control is on, but the canvas goes off either way.
void CanvasVisualBase::SwitchActivityCompletely(bool isActive) {
    if (raycaster && (isActive || _shouldTurnOffRaycasterBeforeAnimating)) raycaster->SetEnabled(isActive);
    if (isActive) _showHideAnimation.ForceShow();
    else if (!ManualControlHideCallback) InvokeHideCallback();
    SwitchVisibility(isActive);
}

void CanvasVisualBase::SwitchInput(bool isActive) {
    if (raycaster) raycaster->SetEnabled(isActive);
}

// typeid on the object gives its most derived type, so each screen class reports its own name.
std::string CanvasVisualBase::ScreenName() const { return engine::SimpleTypeName(typeid(*this)); }

const std::string& CanvasVisualBase::SnakeCaseScreenName() {
    // Worked out on first use and then kept, as the type of a living screen does not change.
    if (_snakeCaseScreenName.empty()) _snakeCaseScreenName = StringUtils::ToSnakeCase(ScreenName());
    return _snakeCaseScreenName;
}

// Without a canvas the screen reports no custom sorting and order 0, and setting an order does
// nothing.
bool CanvasVisualBase::IsCustomSorting() const { return screenCanvas && screenCanvas->overrideSorting; }
int CanvasVisualBase::SortingOrder() const { return screenCanvas ? screenCanvas->sortingOrder : 0; }
void CanvasVisualBase::SetSortingOrder(int order) {
    if (screenCanvas) screenCanvas->sortingOrder = order;
}

// Leaves out animators that are missing, disabled or on an inactive object, as those would not
// play a trigger.
int CanvasVisualBase::ActiveAnimatorsCount() const {
    return static_cast<int>(std::count_if(animators.begin(), animators.end(), [](const engine::Ref<engine::Animator>& a) {
        return a && a->enabled() && a->gameObject()->activeInHierarchy();
    }));
}

// Ends the exit wait but does not finish the hide: a screen destroyed while hiding raises no
// OnHide from here.
void CanvasVisualBase::OnDestroy() { StopWaitingForAnimatorExit(); }

// The strings are the names under which the fields are registered, so their spelling, odd or not,
// has to match the data that uses them.
const engine::TypeRegistration CanvasVisualBase::reflection =
    engine::TypeBuilder<CanvasVisualBase, engine::Behaviour>()
        .Field("screenCanvas", &CanvasVisualBase::screenCanvas)
        .Field("raycaster", &CanvasVisualBase::raycaster)
        .Field("_shouldTurnOffRaycasterBeforeAnimating", &CanvasVisualBase::_shouldTurnOffRaycasterBeforeAnimating)
        .Field("animators", &CanvasVisualBase::animators)
        .Field("_showHideAnimation", &CanvasVisualBase::_showHideAnimation)
        .Field("showObjectsSwitcher", &CanvasVisualBase::showObjectsSwitcher)
        .Field("showObjectsSwitcherWithScreenComponents", &CanvasVisualBase::showObjectsSwitcherWithScreenComponents)
        .Field("_shouldAlwaysHideWithoutAnimation", &CanvasVisualBase::_shouldAlwaysHideWithoutAnimation)
        .Field("_shouldControlIncativeComponents", &CanvasVisualBase::_shouldControlIncativeComponents)
        .Field("controlElements", &CanvasVisualBase::controlElements)
        .Field("_pointerListeners", &CanvasVisualBase::_pointerListeners)
        .Field("_universalScreenOffset", &CanvasVisualBase::_universalScreenOffset);

} // namespace qv
