/*
 * Carries out the consent flow's steps as coroutines that share one UserConsentContext. InitStep
 * starts the SDK and ends; the SDK's callbacks later write a status or an error into the context,
 * and CmpStep polls for them, so InitStep has to be started for CmpStep to get an answer. GdprStep
 * holds its routine until the game's own window is accepted. CmpStep and SettingsCmpStep both show
 * the layer through ShowLayerAndApply, which hands a real answer to ApplyConsents.
 */
#include "services/consent/steps/ConsentSteps.h"

#include <algorithm>
#include <cctype>

#include "platform/device/DeviceServices.h"
#include "platform/device/analytics/AppAnalyticsSdk.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tasks/MainThreadAnswer.h"
#include "services/consent/UserConsentContext.h"
#include "services/consent/UserConsentManager.h"
#include "services/consent/UserConsentSettings.h"

namespace qv::UCM {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void Log(const std::string& message) { UserConsentManager::Log(message); }

// For the log only. The value after "geo" is the banner-required flag; the country code follows
// "location".
std::string StatusLine(const engine::ConsentReadyStatus& status) {
    return std::string("Status: should collect ") + (status.shouldCollectConsent ? "True" : "False") + "; " + "geo " +
           (status.location.isBannerRequired ? "True" : "False") + "; " + "consents " + std::to_string(status.consents.size()) +
           " location " + status.location.countryCode + " region " + status.location.regionCode;
}

} // namespace

// ---- InitStep ----

engine::Routine InitStep::DoStep(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<UserConsentLocalization>,
                                 std::shared_ptr<UserConsentContext> context) {
    // Ends before the SDK is touched, so this step leaves both CmpReadyStatus and
    // CmpInitializationError unset.
    if (settings->cmpSettingsId.empty()) {
        UserConsentManager::LogError("the consent SDK's settings id (cmpSettingsId) is missing; the SDK is not started");
        co_return;
    }
    const auto sdk = engine::DeviceServices::Consent();
    if (!sdk) {
        UserConsentManager::LogError("no consent SDK on this device");
        co_return;
    }
    engine::ConsentOptions options;
    options.settingsId = settings->cmpSettingsId;
    options.initTimeoutMillis = 10000;
    options.requestTimeoutMillis = 10000;
    options.debugMode = engine::Application::developmentTools();
    options.consentMediation = true;
    options.disableSystemBackButton = true;
    sdk->Configure(options);
    // Leaves a frame between Configure and Initialize; the options must be in place before the SDK
    // is initialised.
    co_yield nullptr;
    // The answers only set the context's fields, on the main thread, while the context lives.
    std::weak_ptr<const void> receiver = context;
    // Captured as a plain pointer so that the pending callbacks do not own the context and prolong
    // its life.
    UserConsentContext* target = context.get();
    sdk->Initialize(engine::AnswerOnMainThread(receiver,
                                               [target](const engine::ConsentReadyStatus& status) {
                                                   target->CmpReadyStatus = status;
                                                   Log(StatusLine(status));
                                               }),
                    engine::AnswerOnMainThread(receiver, [target](const std::string& error) {
                        UserConsentManager::LogWarning("the consent SDK failed to initialise: " + error);
                        target->CmpInitializationError = true;
                    }));
}

// ---- GdprStep ----

engine::Routine GdprStep::DoStep(std::shared_ptr<UserConsentSettings>, std::shared_ptr<UserConsentLocalization>,
                                 std::shared_ptr<UserConsentContext> context) {
    Log("Gdpr step started");
    if (context->GdprEverAnswered()) {
        Log("Found GDPR consent, skip the step.");
        co_return;
    }
    Log("No stored GDPR consent found; the own window flow starts");
    // Marked before the window opens, so the context already says so while the player is still
    // reading.
    context->SetGdprShownThisTime();
    engine::Task<void> accepted = UserConsentManager::Instance()->ShowGdprCustomUi(false, std::nullopt);
    // There is no time limit here, unlike the CMP step's wait for the SDK: the routine stays until
    // the window's task completes.
    co_yield engine::WaitForTask(accepted);
}

// ---- CmpStep ----

bool CmpStep::IsCmpCountry(const UserConsentSettings& settings, const std::string& countryCode) {
    // Only the incoming code is lower-cased, not the list: "DE" becomes "de" and matches an
    // authored "de". An empty list matches no country.
    const std::string code = Lower(countryCode);
    const auto& list = settings.supportedCountryCodes;
    return std::find(list.begin(), list.end(), code) != list.end();
}

void CmpStep::ApplyConsents(UserConsentContext& context, const std::vector<engine::ServiceConsent>& consents) {
    Log("CMP consents received " + std::to_string(consents.size()));
    // Appends rather than replaces: with 3 entries already present and 3 received, the context
    // holds 6, the earlier ones first. An empty list adds nothing but still marks the CMP as
    // answered.
    context.CmpConsents.insert(context.CmpConsents.end(), consents.begin(), consents.end());
    context.SetCmpAnswered();
}

engine::Routine CmpStep::ShowLayerAndApply(std::shared_ptr<UserConsentContext> context) {
    const auto sdk = engine::DeviceServices::Consent();
    if (!sdk) co_return;
    struct Answer {
        bool arrived = false;
        engine::ConsentResponse response;
    };
    // The coroutine frame holds the only owning pointer, and the callback's receiver is weak. If
    // the routine is destroyed while waiting, the answer goes with it and a late response has no
    // live receiver.
    auto answer = std::make_shared<Answer>();
    std::weak_ptr<const void> receiver = answer;
    Answer* target = answer.get();
    sdk->ShowFirstLayer(engine::AnswerOnMainThread(receiver, [target](const engine::ConsentResponse& response) {
        target->response = response;
        target->arrived = true;
    }));
    Log("Waiting for CMP consent.");
    while (!answer->arrived) co_yield nullptr;
    Log("Waiting for CMP consent is done.");
    // Checked before ApplyConsents because that call stores the CMP as answered, even for an empty
    // list of consents.
    if (answer->response.userInteraction == engine::ConsentInteraction::NoInteraction) {
        // The layer closed on its own: no answer, so it is asked again at the next start.
        UserConsentManager::LogWarning("the consent layer closed without an answer; it is asked again next time");
        co_return;
    }
    ApplyConsents(*context, answer->response.consents);
}

engine::Routine CmpStep::DoStep(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<UserConsentLocalization>,
                                std::shared_ptr<UserConsentContext> context) {
    Log("CMP step started; waiting for the consent SDK to initialise");
    // Waits for the SDK's answer as it reached the main thread, not for the SDK's own flag:
    // the flag can be up a frame before the status has arrived.
    _timeWaitingCmp = 0;
    bool timedOut = false;
    while (!context->CmpInitializationAnswered()) {
        co_yield nullptr;
        // Unscaled time keeps the count running while the game's time scale is 0, so a paused game
        // cannot stretch the wait.
        _timeWaitingCmp += engine::Time::unscaledDeltaTime();
        // The limit itself still passes: with frames of 0.5 s the 40th resume reaches 20.0 and
        // goes on waiting, and the 41st, at 20.5, ends the wait.
        if (_timeWaitingCmp > MaxTimeWaitingCmp) {
            timedOut = true;
            break;
        }
    }
    if (timedOut) {
        Log("CMP step skipped because of timeout. Probably poor internet connection.");
        co_return;
    }
    if (context->CmpInitializationError) {
        Log("CMP step skipped because of the SDK's initialisation error");
        co_return;
    }
    // The wait can also end without a status, so this guards the dereference of the optional
    // below.
    if (!context->CmpReadyStatus) {
        Log("CMP ready status not gained!");
        co_return;
    }
    const engine::ConsentReadyStatus status = *context->CmpReadyStatus;
    Log(std::string("Waiting for init is complete. Should collect consent ") + (status.shouldCollectConsent ? "True" : "False") +
        " geo is " + status.location.countryCode);
    // Having been shown the layer before counts as much as the country: such a player who is now
    // in an unlisted country still takes this branch. If the SDK sees nothing to collect, the
    // consents from its status are applied without showing the layer.
    if (context->CmpEverShown() || IsCmpCountry(*settings, status.location.countryCode)) {
        if (status.shouldCollectConsent) {
            // Set before the layer opens, so it stands even if the layer closes without an answer;
            // the answered mark comes only from ApplyConsents.
            context->SetCmpShownThisTime();
            co_yield ShowLayerAndApply(context);
        } else {
            ApplyConsents(*context, status.consents);
        }
        co_return;
    }
    Log("Skip CMP step! User region is not in CMP regions: " + status.location.countryCode);
    co_yield engine::WaitForSecondsRealtime{0.5f};
    Log("The analytics consents are set anyway");
    // Reached only when the SDK gave a status, the country is unlisted and the layer was never
    // shown before. The timeout and error paths return earlier and leave the analytics consents
    // untouched.
    if (const auto analytics = engine::DeviceServices::AppAnalytics()) {
        using engine::AnalyticsConsentStatus;
        using engine::AnalyticsConsentType;
        analytics->SetConsent({{AnalyticsConsentType::AdStorage, AnalyticsConsentStatus::Granted},
                               {AnalyticsConsentType::AnalyticsStorage, AnalyticsConsentStatus::Granted},
                               {AnalyticsConsentType::AdUserData, AnalyticsConsentStatus::Granted},
                               {AnalyticsConsentType::AdPersonalization, AnalyticsConsentStatus::Granted}});
        analytics->SetAnalyticsCollectionEnabled(true);
    }
}

// ---- SettingsCmpStep ----

bool SettingsCmpStep::IsStepReadyToDo(const UserConsentContext& context) const {
    // The optional is tested before it is dereferenced; a status without any consents also counts
    // as not ready.
    return context.CmpReadyStatus && !context.CmpReadyStatus->consents.empty();
}

engine::Routine SettingsCmpStep::DoStep(std::shared_ptr<UserConsentSettings>, std::shared_ptr<UserConsentLocalization>,
                                        std::shared_ptr<UserConsentContext> context) {
    if (isShowing) {
        Log("Another instance of settings is showing, or preparing to show!");
        co_return;
    }
    // Raised before the first suspension, so a second routine started on this step while the layer
    // is open returns at the check above. It is lowered when the inner routine ends, whether the
    // player answered or not.
    isShowing = true;
    Log("Show CMP not from start flow!");
    co_yield CmpStep::ShowLayerAndApply(context);
    isShowing = false;
}

// ---- AttStep ----

engine::Routine AttStep::DoStep(std::shared_ptr<UserConsentSettings>, std::shared_ptr<UserConsentLocalization>,
                                std::shared_ptr<UserConsentContext>) {
    // Only logs and finishes without waiting; the context is left unchanged.
    Log("ATT dialog is ignored on " + std::string(engine::Application::platform() == engine::RuntimePlatform::Android ? "Android" : "this platform"));
    co_return;
}

QV_REFLECT_TYPE(BaseStep, engine::ScriptableObject);
QV_REFLECT_TYPE(InitStep, BaseStep);
QV_REFLECT_TYPE(GdprStep, BaseStep);
QV_REFLECT_TYPE(CmpStep, BaseStep);
QV_REFLECT_TYPE(SettingsCmpStep, BaseStep);
// The one step with authored data of its own. CmpStep's wait counter and SettingsCmpStep's
// isShowing are run state and stay unregistered.
QV_REFLECT_TYPE(AttStep, BaseStep).Field("callAttOnlyOnDemand", &AttStep::callAttOnlyOnDemand);
QV_REFLECT_TYPE(PrewarmedAttStep, AttStep);

} // namespace qv::UCM
