/*
 * Runs the consent flow at start-up and lets single parts of it be reopened later. Initialize
 * loads the settings and texts and marks the manager ready; StartFlow then runs the configured
 * steps one after another, and RunStep runs one step on request. All of them share one context,
 * which holds the stored answers and the SDK's state. Calls made while not ready finish without
 * showing anything, so callers can wait on the returned tasks in either case.
 */
#include "services/consent/UserConsentManager.h"

#include "core/singletons/DelayManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tasks/MainThreadAnswer.h"
#include "services/consent/UserConsentContext.h"
#include "services/consent/UserConsentSettings.h"
#include "services/consent/steps/ConsentSteps.h"
#include "services/consent/texts/UserConsentLocalization.h"
#include "services/consent/window/GDPRWindowController.h"

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS
#include "services/debug/MarketingHooks.h"
#endif

namespace qv {

namespace {
constexpr const char* Prefix = "[Ravo User Consent Manager] ";

bool DebugLogs() {
    // Logging is on until the settings are there to say otherwise, so early problems are not
    // hidden.
    if (!UserConsentManager::HasInstance()) return true;
    const auto& settings = UserConsentManager::Instance()->Settings();
    return !settings || settings->UseDebugLogs;
}

// The shared pointers are taken by value because the routine runs on after StartFlow has returned;
// references to the caller's arguments could dangle.
engine::Routine FlowRoutine(std::shared_ptr<UCM::UserConsentSettings> settings,
                            std::shared_ptr<UCM::UserConsentLocalization> localization,
                            std::shared_ptr<UCM::UserConsentContext> context, std::function<void()> onFlowFinished) {
    // The initial step runs without the readiness test that the others must pass.
    if (settings->initStep) co_yield settings->initStep->DoStep(settings, localization, context);
    for (const auto& step : settings->steps) {
        if (!step) continue;
        // Readiness is asked when a step's turn comes, after the previous ones have ended, so a
        // step can depend on what they wrote to the context.
        if (step->IsStepReadyToDo(*context))
            co_yield step->DoStep(settings, localization, context);
        else
            UserConsentManager::Log(engine::SimpleTypeName(typeid(*step)) + " is skipped!");
    }
    UserConsentManager::Log("UCM flow finished!");
    if (onFlowFinished) onFlowFinished();
}

// Runs a step to its end and completes the task then.
engine::Routine StepRoutine(std::shared_ptr<UCM::BaseStep> step, std::shared_ptr<UCM::UserConsentSettings> settings,
                            std::shared_ptr<UCM::UserConsentLocalization> localization,
                            std::shared_ptr<UCM::UserConsentContext> context, engine::TaskCompletionSource<void> done) {
    // The completion source is a copy that shares its state with the one in RunStep, so finishing
    // here completes the task the caller holds.
    co_yield step->DoStep(settings, localization, context);
    done.TrySetResult();
}
} // namespace

void UserConsentManager::Log(const std::string& message) {
    if (DebugLogs()) engine::Log::Info(Prefix + message);
}
void UserConsentManager::LogWarning(const std::string& message) {
    if (DebugLogs()) engine::Log::Warning(Prefix + message);
}
void UserConsentManager::LogError(const std::string& message) {
    if (DebugLogs()) engine::Log::Error(Prefix + message);
}

void UserConsentManager::Initialize() {
    // Created before anything can fail, so RemoveConsent works even when the settings asset is
    // missing.
    _userConsentContext = std::make_shared<UCM::UserConsentContext>();
#if QV_DEVELOPMENT_TOOLS
    // The debug panel's "Reset consent": through the context's weak handle, so a panel that
    // outlives this manager resets nothing rather than a freed one.
    MarketingHooks::SetConsentReset([context = std::weak_ptr<const void>(_userConsentContext)] {
        if (!context.expired() && HasInstance()) Instance()->RemoveConsent();
    });
#endif
    _userConsentSettings = engine::Resources::Load<UCM::UserConsentSettings>(SettingsFileName);
    if (!_userConsentSettings) {
        engine::Log::Error(std::string(Prefix) + "Can't find User Consent Settings under Resources folder!");
        return;
    }
    _userConsentLocalization = engine::Resources::Load<UCM::UserConsentLocalization>(GdprLocalizationFileName);
    // Missing texts are logged but do not stop the manager from becoming ready. ShowGdprCustomUi
    // therefore tests for them itself.
    if (_userConsentLocalization)
        _userConsentLocalization->OnEnable();
    else
        engine::Log::Error(std::string(Prefix) + "Can't find " + GdprLocalizationFileName + " under Resources folder!");
    for (const auto& step : _userConsentSettings->steps) {
        // The cast gives null for a step of another type or an empty entry, so the first step of
        // each kind is kept and later ones are ignored.
        if (!_gdprUcmStep) _gdprUcmStep = std::dynamic_pointer_cast<UCM::GdprStep>(step);
        if (!_cmpUcmStep) _cmpUcmStep = std::dynamic_pointer_cast<UCM::CmpStep>(step);
    }
    if (!_gdprUcmStep || !_cmpUcmStep) {
        // Written straight to the log and not through LogError, which the settings' UseDebugLogs
        // switch could silence.
        engine::Log::Error(std::string(Prefix) + "Can't find GDPR or CMP step in User Consent Settings! They are necessary!");
        return;
    }
    // Set last, once the settings and both required steps are known to exist. Code that has
    // checked _ready may use _userConsentSettings without a null test.
    _ready = true;
    Log(std::to_string(ManagerVersion[0]) + "." + std::to_string(ManagerVersion[1]) + "." + std::to_string(ManagerVersion[2]) +
        " version initialized!");
    Log("CMP settings id: " + _userConsentSettings->cmpSettingsId);
}

void UserConsentManager::StartFlow(std::function<void()> onFlowFinished) {
    if (!_ready) {
        // Nothing to ask with: start-up goes on, and the ad network starts without consent.
        LogError("the consent flow cannot run without its settings; it finishes without asking");
        // The callback still fires, one frame later, so a caller waiting for the flow to finish is
        // not left hanging.
        DelayManager::Instance()->ExecuteInOneFrame(std::move(onFlowFinished));
        return;
    }
    // A second start is warned about but still runs, on the same context, so the shown-this-time
    // marks of the first run remain.
    if (_flowStarted) LogWarning("the consent flow was started again");
    _flowStarted = true;
    DelayManager::Instance()->ExecuteRoutine(
        FlowRoutine(_userConsentSettings, _userConsentLocalization, _userConsentContext, std::move(onFlowFinished)));
}

// Reads the store directly, so the answer does not depend on Initialize having succeeded.
bool UserConsentManager::GdprConsent() { return engine::SettingsStore::GetInt(UCM::UserConsentContext::StoredSettingsConsentKey, 0) > 0; }

bool UserConsentManager::NeedShowCmpButton() const {
    if (!_userConsentContext || !_userConsentSettings) return false;
    const auto& status = _userConsentContext->CmpReadyStatus;
    if (!status || status->consents.empty()) return false;
    // Having seen the layer before is enough by itself: a player who has since moved to a country
    // outside the list can still reopen it. Either way the SDK must have reported at least one
    // consent.
    return _userConsentContext->CmpEverShown() || UCM::CmpStep::IsCmpCountry(*_userConsentSettings, status->location.countryCode);
}

engine::Task<void> UserConsentManager::RunStep(std::shared_ptr<UCM::BaseStep> step) {
    // A missing step or an unready manager gives a task that is already complete.
    if (!step || !_ready) return engine::Task<void>::CompletedTask();
    engine::TaskCompletionSource<void> done;
    DelayManager::Instance()->ExecuteRoutine(
        StepRoutine(std::move(step), _userConsentSettings, _userConsentLocalization, _userConsentContext, done));
    return done.GetTask();
}

// The settings may be null while not ready, so _ready is tested before they are read; ShowAtt does
// the same.
engine::Task<void> UserConsentManager::ShowCmpFromSettings() { return RunStep(_ready ? _userConsentSettings->settingsCmpStep : nullptr); }

engine::Task<void> UserConsentManager::ShowAtt() { return RunStep(_ready ? _userConsentSettings->prewarmedAttUcmStep : nullptr); }

engine::Task<void> UserConsentManager::TryShowCmpIfNeverShown() {
    // The conditional yields a copy of the status, kept alive by the reference, so a missing
    // context can be treated like an SDK that has not answered.
    const auto& status = _userConsentContext ? _userConsentContext->CmpReadyStatus : std::nullopt;
    // Stricter than NeedShowCmpButton: the layer must never have been answered, the country must
    // be on the list and initialization must not have failed.
    if (_ready && status && !status->consents.empty() && !_userConsentContext->CmpInitializationError &&
        !_userConsentContext->CmpEverShown() && UCM::CmpStep::IsCmpCountry(*_userConsentSettings, status->location.countryCode)) {
        Log("Showing CMP if it wasn't ever shown before called. Seems like it wasn't shown and ready!");
        return RunStep(_userConsentSettings->settingsCmpStep);
    }
    Log("Showing CMP if it wasn't ever shown before called. Seems like it was shown or not ready, or not necessary!");
    return engine::Task<void>::CompletedTask();
}

void UserConsentManager::CheckATTStatus(std::function<void(UCM::ATTManagerAuthorizationStatus)> callback) {
    if (callback) callback(UCM::ATTManagerAuthorizationStatus::Authorised);
}

void UserConsentManager::RemoveConsent() {
    if (!_userConsentContext) return;
    // The GDPR answer is forgotten at once. The consent layer's mark is removed only after the SDK
    // reports its data cleared, so on an error, or without an SDK, the layer still counts as
    // shown.
    _userConsentContext->SetGdprConsent(false);
    const auto sdk = engine::DeviceServices::Consent();
    if (!sdk) return;
    std::weak_ptr<const void> receiver = _userConsentContext;
    // The raw pointer is used only in an answer tied to the weak receiver, which watches this same
    // context. Capturing the shared pointer instead would keep the context alive past the manager.
    UCM::UserConsentContext* context = _userConsentContext.get();
    sdk->ClearUserData(engine::AnswerOnMainThread(receiver, [context] { context->ResetCmpAnswered(); }),
                       engine::AnswerOnMainThread(receiver, [](const std::string& error) {
                           LogError("Something got wrong while removing CMP consent. Details: " + error);
                       }));
}

engine::Task<void> UserConsentManager::ShowGdprCustomUi(bool fromSettings, std::optional<std::string> languageCode) {
    // A completed task means there is nothing left to wait for, not that consent was given: each
    // path that cannot show the window returns one as well.
    if (!_ready || !_userConsentLocalization) return engine::Task<void>::CompletedTask();
    // The language is set on the shared localization, so it stays in force for later windows.
    if (languageCode) _userConsentLocalization->SetLanguage(*languageCode);
    const auto& settings = *_userConsentSettings;
    if (!settings.popupTemplate) {
        LogError("the consent settings name no window template; the GDPR window cannot show");
        return engine::Task<void>::CompletedTask();
    }
    UCM::GDPRWindowController* window = engine::Instantiate(settings.popupTemplate.get());
    if (!window) {
        LogError("the GDPR window template could not be instantiated");
        return engine::Task<void>::CompletedTask();
    }
    engine::TaskCompletionSource<void> accepted;
    // The callback runs later, when the window may already be destroyed, so it goes through this
    // reference and tests it instead of keeping the bare pointer.
    engine::Ref<UCM::GDPRWindowController> windowRef(window);
    std::weak_ptr<UCM::UserConsentContext> weakContext = _userConsentContext;
    const UCM::UserConsentLocalization& texts = *_userConsentLocalization;
    const UCM::UserConsentLanguage* language = texts.GetLocalization();
    window->Initialize(
        [accepted, windowRef, weakContext, fromSettings]() mutable {
            // Only the start-up window records consent; opened from the settings it merely closes.
            // If the context has gone, nothing is stored, but the window is still closed and the
            // task completed.
            if (!fromSettings) {
                if (auto context = weakContext.lock()) context->SetGdprConsent(true);
                Log("GDPR consent received!");
            }
            // Destruction is requested before the task completes, so code waiting on the task
            // continues after the window has been told to go.
            if (UCM::GDPRWindowController* w = windowRef.Get()) engine::Destroy(w->gameObject());
            accepted.TrySetResult();
        },
        texts.GetGDPRHeaderLocalized(fromSettings), texts.GetGDPRDescriptionLocalized(settings.companyName, fromSettings),
        texts.GetGDPRTermsButtonTextLocalized(false), texts.GetGDPRPrivacyButtonTextLocalized(false), settings.termsLink,
        settings.privacyLink, texts.GetAcceptText(fromSettings), texts.GetIsHindi(), texts.IsOverflowRequired(), texts.GetIsThai(),
        settings.companyName, settings.companyLogo, settings.vornLogo, language ? language->languageIso : std::string());
    if (!fromSettings) Log("GDPR window is shown! Wait for confirmation");
    return accepted.GetTask();
}

} // namespace qv
