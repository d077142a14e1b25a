/*
 * Drives a settings panel that folds out and away, and wires its switches to the audio, haptics
 * and store managers. The wanted state lives in _isOpen; the methods that change it then call
 * SwitchOpening, which either sets the end state at once or starts SwitchOpeningRoutine. Two
 * handles track work in progress: the component's own staggered routine and a delayed deactivation
 * held by DelayManager. Both are stopped before a new switch begins. Create must run before
 * switches are animated, since it sets the flag that allows animation.
 */
#include "ui/settings/AnimatedSettingsComponent.h"

#include "audio/MusicAudioSystem.h"
#include "audio/SfxAudioSystem.h"
#include "core/singletons/DelayManager.h"
#include "platform/animation/AnimationCurveCodec.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Image.h"
#include "services/store/InAppManager.h"
#include "services/haptics/TapticManager.h"
#include "services/haptics/TapticManagerSaveData.h"
#include "ui/switchable/SwitchableUiImage.h"

namespace qv {

using engine::Vector3;

namespace {
// Null items are kept as empty references, so the result has the same length and order as the
// input; readers check each reference.
template <typename T> std::vector<engine::Ref<T>> Refs(const std::vector<T*>& items) {
    std::vector<engine::Ref<T>> refs;
    for (T* item : items) refs.emplace_back(item);
    return refs;
}
} // namespace

// Copies every part but _openCurve, which keeps its default or registered value. It changes
// nothing on screen: the default open state takes effect in Create.
void AnimatedSettingsComponent::Setup(const Parts& p) {
    _buttonsRoot = p.buttonsRoot;
    _settingsButtons = Refs(p.settingsButtons);
    _trackButton = p.trackButton;
    _sfxButton = p.sfxButton;
    _tapticButton = p.tapticButton;
    _restoreButton = p.restoreButton;
    _animatedShowButtons = Refs(p.animatedShowButtons);
    _backgroundMask = p.backgroundMask;
    _background = p.background;
    _scalingDuration = p.scalingDuration;
    _delayBetweenShowButtons = p.delayBetweenShowButtons;
    _isDefaultOpen = p.isDefaultOpen;
}

// Gathers the buttons that still exist, in list order, leaving out empty and destroyed references.
std::vector<SwitchableUiImage*> AnimatedSettingsComponent::AnimatedButtons() const {
    std::vector<SwitchableUiImage*> buttons;
    for (const auto& ref : _animatedShowButtons)
        if (SwitchableUiImage* button = ref.Get()) buttons.push_back(button);
    return buttons;
}

void AnimatedSettingsComponent::Create() {
    // With the flag off, a switch requested during creation takes the immediate path. It is turned
    // on last, so later calls animate.
    _isAnimatedOpeningSwitch = false;
    _isOpen = _isDefaultOpen;
    SwitchOpening(false);
    _isCreated = true;
    _isAnimatedOpeningSwitch = true;
}

// Each switch gets an action for a tap and, except for restore, a function that reports whether it
// is on. The managers are looked up at each call and not captured, so one that is absent makes the
// tap do nothing and the audio switches read as off.
void AnimatedSettingsComponent::Initialize(const ScreenBaseShowInfo*) {
    // The switches may outlive this component on their objects: they hold it weakly.
    engine::Ref<AnimatedSettingsComponent> self(this);
    if (SwitchableUiImage* track = _trackButton.Get())
        track->Initialize(
            [] {
                if (MusicAudioSystem* music = MusicAudioSystem::Instance()) music->SwitchAudioAvailability();
            },
            [] {
                MusicAudioSystem* music = MusicAudioSystem::Instance();
                return music && music->IsAudioEnabled();
            });
    if (SwitchableUiImage* sfx = _sfxButton.Get())
        sfx->Initialize(
            [] {
                if (SfxAudioSystem* system = SfxAudioSystem::Instance()) system->SwitchAudioAvailability();
            },
            [] {
                SfxAudioSystem* system = SfxAudioSystem::Instance();
                return system && system->IsAudioEnabled();
            });
    // The haptics state is read from the saved data, so it can be shown even without a manager
    // instance.
    if (SwitchableUiImage* taptic = _tapticButton.Get())
        taptic->Initialize(
            [] {
                if (TapticManager* manager = TapticManager::Instance()) manager->SwitchTapticAvailability();
            },
            [] { return TapticManagerSaveData::IsEnabled; });
    if (SwitchableUiImage* restore = _restoreButton.Get())
        restore->Initialize(
            [] {
                if (InAppManager* store = InAppManager::Instance()) store->RestorePurchase();
            },
            nullptr);
    // Every button in this list toggles the whole panel and reports whether it is open.
    for (const auto& ref : _settingsButtons)
        if (SwitchableUiImage* button = ref.Get())
            button->Initialize(
                [self] {
                    if (AnimatedSettingsComponent* settings = self.Get()) settings->SwitchSettingsAvailability();
                },
                [self] { return self && self->IsOpen(); });
}

// Applies the current state again and doesn't open the panel: one that was closed ends closed.
void AnimatedSettingsComponent::Show() { SwitchOpening(_isAnimatedOpeningSwitch); }

// Clears the wanted state too, so the next Show leaves the panel closed even when _isDefaultOpen
// is set.
void AnimatedSettingsComponent::Hide() {
    _isOpen = false;
    SwitchOpening(_isAnimatedOpeningSwitch);
}

// The value is not compared with the current one, so setting the same state again restarts the
// switch.
void AnimatedSettingsComponent::SetIsOpen(bool value) {
    _isOpen = value;
    SwitchOpening(_isAnimatedOpeningSwitch);
}

void AnimatedSettingsComponent::SwitchSettingsAvailability() {
    _isOpen = !_isOpen;
    SwitchOpening(_isAnimatedOpeningSwitch);
}

void AnimatedSettingsComponent::StopOpening() {
    // A new switch replaces the one in progress: its remaining staggered buttons and its
    // pending deactivation would otherwise undo the new state.
    if (_switchRoutine) StopRoutine(_switchRoutine);
    _switchRoutine = {};
    if (_openRoutine)
        if (DelayManager* delays = DelayManager::Instance()) delays->StopExecuter(_openRoutine);
    _openRoutine = {};
}

// Stops only the staggered routine. The delayed deactivation belongs to DelayManager and is left
// pending, so a fold-away already begun still switches the root off.
void AnimatedSettingsComponent::OnDisable() {
    if (_switchRoutine) StopRoutine(_switchRoutine);
    _switchRoutine = {};
}

// DelayManager and the tweens work outside this component, so what it started there has to be
// cancelled explicitly.
void AnimatedSettingsComponent::OnDestroy() {
    StopOpening();
    if (engine::Image* mask = _backgroundMask.Get()) engine::Tweens::Kill(mask);
    for (SwitchableUiImage* button : AnimatedButtons()) engine::Tweens::Kill(button->transform());
}

void AnimatedSettingsComponent::SwitchOpening(bool isAnimated) {
    const bool open = _isOpen;
    const Vector3 startScale = open ? Vector3(0) : Vector3(1);
    const Vector3 targetScale = open ? Vector3(1) : Vector3(0);
    const float fill = open ? 1.f : 0.f;
    // Raycasts change at the start of the switch and not at its end: the images take input as soon
    // as opening begins and let it through as soon as closing begins.
    if (engine::Image* background = _background.Get()) background->raycastTarget = open;
    if (engine::Image* mask = _backgroundMask.Get()) mask->raycastTarget = open;
    StopOpening();
    // An inactive or disabled component falls through to the immediate path, so the end state is
    // still applied.
    if (isAnimated && isActiveAndEnabled()) {
        _switchRoutine = StartRoutine(SwitchOpeningRoutine(fill, startScale, targetScale));
        return;
    }
    if (engine::GameObject* root = _buttonsRoot.Get()) root->SetActive(open);
    if (engine::Image* mask = _backgroundMask.Get()) {
        // A tween still running would overwrite the values set here on its next update, so it is
        // killed first, both for the mask and for each button.
        engine::Tweens::Kill(mask);
        mask->fillAmount = fill;
    }
    for (SwitchableUiImage* button : AnimatedButtons()) {
        engine::Tweens::Kill(button->transform());
        button->transform()->SetLocalScale(targetScale);
    }
}

// Fill is 1 for opening and 0 for closing, and the direction is read back from it. Closing never
// waits between buttons, so they all shrink together.
engine::Routine AnimatedSettingsComponent::SwitchOpeningRoutine(float fill, Vector3 startScale, Vector3 targetScale) {
    const bool opening = fill > 0.5f;
    const float duration = _isCreated ? _scalingDuration : 0.f;
    const bool staggered = _isCreated && opening && !engine::math::Approximately(_delayBetweenShowButtons, 0);
    engine::GameObject* root = _buttonsRoot.Get();
    // The root is switched on for closing as well, because the buttons must be visible while they
    // shrink.
    if (root) root->SetActive(true);
    // All buttons take the start scale before the first wait; when opening, those later in the
    // stagger thus stay at zero until their turn.
    for (SwitchableUiImage* button : AnimatedButtons()) button->transform()->SetLocalScale(startScale);

    if (engine::Image* mask = _backgroundMask.Get()) {
        engine::Tweens::Kill(mask);
        // The tween's functions hold the mask weakly and do nothing once it is destroyed.
        // SetTarget below ties the tween to the mask, which is what lets Tweens::Kill find it.
        const engine::Ref<engine::Image> maskRef(mask);
        engine::Tweens::To<float>([maskRef] { return maskRef ? maskRef->fillAmount : 0.f; },
                                  [maskRef](float value) {
                                      if (maskRef) maskRef->fillAmount = value;
                                  },
                                  fill, duration)
            .SetEase(_openCurve)
            .SetUpdate(false)
            .SetTarget(mask)
            .SetLink(mask);
    }
    // Closing switches the root off only after the scaling time has passed. Without a DelayManager
    // the root stays active with its buttons scaled to zero.
    if (!opening && root) {
        const engine::Ref<engine::GameObject> rootRef(root);
        if (DelayManager* delays = DelayManager::Instance())
            _openRoutine = delays->ExecuteInTime(duration, [rootRef] {
                if (rootRef) rootRef->SetActive(false);
            });
    }
    // Each button is looked up again after a wait: one destroyed meanwhile is skipped.
    const std::vector<engine::Ref<SwitchableUiImage>> buttons = _animatedShowButtons;
    // The loop walks its own copy of the list, so a Setup call during a wait cannot invalidate the
    // iteration.
    for (const auto& ref : buttons) {
        SwitchableUiImage* button = ref.Get();
        if (!button) continue;
        // Ends an earlier scale tween on this button, so that two tweens don't pull its scale in
        // different directions.
        engine::Tweens::Kill(button->transform());
        engine::TweenScale(button->transform(), targetScale, duration).SetEase(_openCurve).SetUpdate(false);
        // With a delay of 0.1 the first button starts at once, the second after about 0.1 seconds
        // and the third after about 0.2.
        if (staggered) co_yield engine::WaitForSeconds{_delayBetweenShowButtons};
    }
}

// Registers the editable parts and timings by name. Running state such as _isOpen, _isCreated and
// the two handles is left out.
const engine::TypeRegistration AnimatedSettingsComponent::reflection =
    engine::TypeBuilder<AnimatedSettingsComponent, engine::Behaviour>()
        .Field("_buttonsRoot", &AnimatedSettingsComponent::_buttonsRoot)
        .Field("_settingsButtons", &AnimatedSettingsComponent::_settingsButtons)
        .Field("_trackButton", &AnimatedSettingsComponent::_trackButton)
        .Field("_sfxButton", &AnimatedSettingsComponent::_sfxButton)
        .Field("_tapticButton", &AnimatedSettingsComponent::_tapticButton)
        .Field("_restoreButton", &AnimatedSettingsComponent::_restoreButton)
        .Field("_animatedShowButtons", &AnimatedSettingsComponent::_animatedShowButtons)
        .Field("_backgroundMask", &AnimatedSettingsComponent::_backgroundMask)
        .Field("_background", &AnimatedSettingsComponent::_background)
        .Field("_scalingDuration", &AnimatedSettingsComponent::_scalingDuration)
        .Field("_delayBetweenShowButtons", &AnimatedSettingsComponent::_delayBetweenShowButtons)
        .Field("_isDefaultOpen", &AnimatedSettingsComponent::_isDefaultOpen)
        .Field("_openCurve", &AnimatedSettingsComponent::_openCurve);

} // namespace qv
