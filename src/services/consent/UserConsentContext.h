#pragma once
// What the consent flow knows during one run: the answers stored across runs (the settings
// store's keys "cons", "consatt" and "conscmp", each written and saved at once), the consent
// SDK's readiness and consents as they arrive, and what was shown this time.

#include <optional>
#include <vector>

#include "platform/device/consent/ConsentSdk.h"

namespace qv::UCM {

class UserConsentContext {
public:
    static constexpr const char* StoredSettingsConsentKey = "cons";
    static constexpr const char* StoredSettingsAttKey = "consatt";
    static constexpr const char* StoredSettingsCmpKey = "conscmp";

    bool GdprConsent() const;
    // True stores 1; false deletes the key, so the window asks again.
    void SetGdprConsent(bool value);
    bool GdprEverAnswered() const;
    void SetCmpAnswered();
    void ResetCmpAnswered();
    bool CmpEverShown() const;
    void SetAttAnswered();
    bool AttEverAnswered() const;

    std::vector<engine::ServiceConsent> CmpConsents;
    std::optional<engine::ConsentReadyStatus> CmpReadyStatus;
    bool CmpInitializationError = false;
    // The SDK's answer to the initialisation, ready or error, has reached the main thread.
    bool CmpInitializationAnswered() const { return CmpReadyStatus.has_value() || CmpInitializationError; }

    bool IsAttShownThisTime() const { return _attShown; }
    bool IsGdprShownThisTime() const { return _gdprShown; }
    bool IsCmpShownThisTime() const { return _cmpShown; }
    void SetAttShownThisTime() { _attShown = true; }
    void SetGdprShownThisTime() { _gdprShown = true; }
    void SetCmpShownThisTime() { _cmpShown = true; }

private:
    bool _attShown = false, _gdprShown = false, _cmpShown = false;
};

} // namespace qv::UCM
