/*
 * Runs one demo overlay that outlives scene changes: Open() reuses the living screen or makes it
 * from its template, and switching its object on or off shows or hides the components under it.
 * The buttons hold no haptics logic of their own; their clicks go to TapticManager. The loop
 * button also keeps a running flag, which has to agree with the manager's list of loops.
 */
#include "services/haptics/editor/DemoTaptic.h"
#if QV_DEVELOPMENT_TOOLS

#include "core/singletons/SingletonRegistry.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/text/Text.h"
#include "services/debug/MarketingValues.h"
#include "services/haptics/TapticManager.h"
#include "services/haptics/editor/TapticCreateUiController.h"

namespace qv {

namespace {
// Reads as null again once the screen is destroyed, and Open() then makes a new one.
engine::Ref<DemoTapticScreen>& Opened() {
    static engine::Ref<DemoTapticScreen> opened;
    return opened;
}
} // namespace

DemoTapticScreen* DemoTapticScreen::Open() {
    if (DemoTapticScreen* open = Opened().Get()) {
        open->gameObject()->SetActive(true);
        return open;
    }
    engine::GameObject* copy = SingletonRegistry::InstantiateTemplate(TemplatePath);
    DemoTapticScreen* screen = copy ? copy->GetComponent<DemoTapticScreen>() : nullptr;
    // A copy that lacks the screen component is destroyed, as nothing would refer to it
    // afterwards.
    if (!screen) {
        if (copy) engine::Destroy(copy);
        engine::Log::Error(std::string("DemoTapticScreen: no demo screen in \"Resources/") + TemplatePath + "\"");
        return nullptr;
    }
    engine::DontDestroyOnLoad(copy);
    Opened() = screen;
    copy->SetActive(true);
    return screen;
}

// The root and both options are set before Create(), which runs once here; later openings and
// closings only show and hide the same components.
void DemoTapticScreen::Awake() {
    if (engine::Button* close = _closeButton.Get()) _closeToken = close->onClick.Subscribe([this] { Close(); });
    _components.SetRoot(gameObject());
    _components.SetDetectInactive(true);
    _components.SetShouldClearOnHide(false);
    _components.Create();
}

void DemoTapticScreen::OnEnable() { _components.Show(); }

void DemoTapticScreen::OnDisable() { _components.Hide(); }

void DemoTapticScreen::OnDestroy() {
    if (engine::Button* close = _closeButton.Get()) close->onClick.Unsubscribe(_closeToken);
    _closeToken = 0;
}

void DemoTapticScreen::Close() { gameObject()->SetActive(false); }

void DemoTapticCallButton::Create() {
    TapticButton::Create();
    if (engine::Text* name = _name.Get()) name->SetText(ImpactFeedbackName(impactFeedbackType));
}

void DemoTapticLoopButton::Click() {
    ButtonBase::Click();
    TapticManager* taptic = TapticManager::Instance();
    if (_isRunning)
        taptic->StopImpactLoop(_loopImpactInfo);
    else
        taptic->StartImpactLoop(_loopImpactInfo);
    // Read back instead of flipped: StartImpactLoop() does nothing while haptics cannot play, and
    // the next click must then try to start again, not stop.
    _isRunning = taptic->IsLoopRunning(_loopImpactInfo.ImpactFeedback);
}

// HasInstance() is asked first because the manager may already be gone when the screen is hidden.
void DemoTapticLoopButton::Hide() {
    // A loop of a closed demo would buzz on unseen.
    if (_isRunning && TapticManager::HasInstance()) TapticManager::Instance()->StopImpactLoop(_loopImpactInfo);
    _isRunning = false;
    ButtonBase::Hide();
}

// A field that is not set is read as empty text. Both texts must parse before anything plays.
void DemoTapticCustomVibration::Click() {
    ButtonBase::Click();
    const auto amplitude = marketing::ParseValue<float>(_amplitude ? _amplitude->text : std::string());
    const auto frequency = marketing::ParseValue<float>(_frequency ? _frequency->text : std::string());
    if (!amplitude || !frequency) {
        engine::Log::Warning("Haptics demo: amplitude and duration must be numbers");
        return;
    }
    TapticManager::Instance()->CustomImpact(*amplitude, *frequency);
}

// The registered name is a string of its own, so renaming the member does not rename it.
const engine::TypeRegistration DemoTapticScreen::reflection =
    engine::TypeBuilder<DemoTapticScreen, engine::Behaviour>().Field("_closeButton", &DemoTapticScreen::_closeButton);
const engine::TypeRegistration DemoTapticCallButton::reflection =
    engine::TypeBuilder<DemoTapticCallButton, TapticButton>().Field("_name", &DemoTapticCallButton::_name);
const engine::TypeRegistration DemoTapticLoopButton::reflection = engine::TypeBuilder<DemoTapticLoopButton, ButtonBase>()
                                                                      .Field("_loopImpactInfo", &DemoTapticLoopButton::_loopImpactInfo)
                                                                      .Field("_name", &DemoTapticLoopButton::_name);
const engine::TypeRegistration DemoTapticCustomVibration::reflection =
    engine::TypeBuilder<DemoTapticCustomVibration, ButtonBase>()
        .Field("_amplitude", &DemoTapticCustomVibration::_amplitude)
        .Field("_frequency", &DemoTapticCustomVibration::_frequency);

} // namespace qv

#endif
