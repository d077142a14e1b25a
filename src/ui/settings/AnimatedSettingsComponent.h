/*
 * Declares a screen component whose open state can be read, set or toggled from outside, while the
 * screen's own calls create, show and hide it. Its parts are held as weak references, so a part
 * that is missing or destroyed is skipped and the rest keeps working.
 */
#pragma once
// A self-contained settings fold-out: fixed switches for music, sound effects, haptics and
// restoring purchases, revealed by a background mask that fills and buttons that scale in one
// after another, and folded away again.

#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "ui/IScreenComponent.h"

namespace engine {
class GameObject;
class Image;
struct TypeRegistration;
} // namespace engine

namespace qv {

class SwitchableUiImage;

class AnimatedSettingsComponent : public engine::Behaviour, public IScreenComponent {
public:
    // Raw pointers used only to hand the parts over; Setup turns them into references. A part left
    // null is simply not used.
    struct Parts {
        engine::GameObject* buttonsRoot = nullptr;
        std::vector<SwitchableUiImage*> settingsButtons;
        SwitchableUiImage* trackButton = nullptr;
        SwitchableUiImage* sfxButton = nullptr;
        SwitchableUiImage* tapticButton = nullptr;
        SwitchableUiImage* restoreButton = nullptr;
        std::vector<SwitchableUiImage*> animatedShowButtons;
        engine::Image* backgroundMask = nullptr;
        engine::Image* background = nullptr;
        float scalingDuration = 0;
        float delayBetweenShowButtons = 0;
        bool isDefaultOpen = false;
    };
    // Call it before Create, which applies the default open state to these parts.
    void Setup(const Parts& parts);

    void Create() override;
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override;
    void Hide() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The wanted state, which changes at the start of a switch, before its animation has finished.
    bool IsOpen() const { return _isOpen; }
    void SetIsOpen(bool value);
    void SwitchSettingsAvailability();

private:
    static const engine::TypeRegistration reflection;
    void SwitchOpening(bool isAnimated);
    engine::Routine SwitchOpeningRoutine(float fill, engine::Vector3 startScale, engine::Vector3 targetScale);
    void StopOpening();
    std::vector<SwitchableUiImage*> AnimatedButtons() const;

    engine::Ref<engine::GameObject> _buttonsRoot;
    std::vector<engine::Ref<SwitchableUiImage>> _settingsButtons;
    engine::Ref<SwitchableUiImage> _trackButton;
    engine::Ref<SwitchableUiImage> _sfxButton;
    engine::Ref<SwitchableUiImage> _tapticButton;
    engine::Ref<SwitchableUiImage> _restoreButton;
    std::vector<engine::Ref<SwitchableUiImage>> _animatedShowButtons;
    engine::Ref<engine::Image> _backgroundMask;
    engine::Ref<engine::Image> _background;
    float _scalingDuration = 0;
    // Seconds between the starts of two buttons when opening; about zero starts them all together.
    float _delayBetweenShowButtons = 0;
    bool _isDefaultOpen = false;
    // Eases the mask and the buttons, in both directions.
    engine::AnimationCurve _openCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool _isOpen = false;
    // Despite its name, this is the handle of the delayed deactivation of the root, set only when
    // closing.
    engine::RoutineHandle _openRoutine;
    bool _isCreated = false;
    // False until Create has finished; until then each switch is applied at once.
    bool _isAnimatedOpeningSwitch = false;
    // The component's own routine that starts the button tweens one after another.
    engine::RoutineHandle _switchRoutine;
};

} // namespace qv
