#pragma once
// The consent module's manager. Start-up runs its flow (the consent SDK's start, the game's
// GDPR window, the SDK's consent layer where the settings ask for it) and waits until every
// step has run; the stored GDPR acceptance is what the ad network gets when it starts. The
// settings panel reopens the layer and the window through it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/singletons/Singleton.h"
#include "platform/tasks/Task.h"

namespace qv::UCM {

class BaseStep;
class GdprStep;
class CmpStep;
class UserConsentContext;
class UserConsentLocalization;
class UserConsentSettings;

enum class ATTManagerAuthorizationStatus { NotDetermined = 0, Authorised = 1, Denied = 2, Restricted = 3 };

} // namespace qv::UCM

namespace qv {

class UserConsentManager : public Singleton<UserConsentManager> {
public:
    static constexpr const char* GdprLocalizationFileName = "UserConsentLocalization";
    static constexpr const char* SettingsFileName = "UserConsentSettings";
    static constexpr int ManagerVersion[3] = {5, 2, 2};

    void Initialize() override;

    // Starts the flow without waiting; onFlowFinished is called once, when every step has run
    // (at once on the next frame when the settings are missing: ads then start without consent).
    void StartFlow(std::function<void()> onFlowFinished);
    // The stored GDPR acceptance (settings key "cons" above 0).
    static bool GdprConsent();
    bool NeedShowCmpButton() const;
    engine::Task<void> ShowCmpFromSettings();
    // Shows the window; completes when the player accepts. From the settings it only informs.
    engine::Task<void> ShowGdprCustomUi(bool fromSettings, std::optional<std::string> languageCode);
    void RemoveConsent();
    engine::Task<void> TryShowCmpIfNeverShown();
    engine::Task<void> ShowAtt();
    void CheckATTStatus(std::function<void(UCM::ATTManagerAuthorizationStatus)> callback);

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    // Whether the settings and their GDPR and CMP steps were found.
    bool IsReady() const { return _ready; }
    const std::shared_ptr<UCM::UserConsentContext>& Context() const { return _userConsentContext; }
    const std::shared_ptr<UCM::UserConsentSettings>& Settings() const { return _userConsentSettings; }
    const std::shared_ptr<UCM::UserConsentLocalization>& Localization() const { return _userConsentLocalization; }

private:
    engine::Task<void> RunStep(std::shared_ptr<UCM::BaseStep> step);

    std::shared_ptr<UCM::UserConsentSettings> _userConsentSettings;
    std::shared_ptr<UCM::UserConsentLocalization> _userConsentLocalization;
    std::shared_ptr<UCM::UserConsentContext> _userConsentContext;
    std::shared_ptr<UCM::GdprStep> _gdprUcmStep;
    std::shared_ptr<UCM::CmpStep> _cmpUcmStep;
    bool _ready = false;
    bool _flowStarted = false;
};

} // namespace qv
