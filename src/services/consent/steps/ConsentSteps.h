#pragma once
// The steps of the consent flow: starting the consent SDK, the game's own GDPR window, the
// SDK's consent layer (CMP) at start-up and from the settings, and the tracking-permission
// steps, which a phone without that permission never runs.

#include <string>
#include <vector>

#include "platform/device/consent/ConsentSdk.h"
#include "services/consent/steps/BaseStep.h"

namespace qv::UCM {

// Configures the SDK and asks it to initialise without waiting; its answer lands in the
// context on the main thread.
class InitStep : public BaseStep {
public:
    bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
    engine::Routine DoStep(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<UserConsentLocalization> localization,
                           std::shared_ptr<UserConsentContext> context) override;
};

// Shows the game's GDPR window until the player accepts, once per installation.
class GdprStep : public BaseStep {
public:
    bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
    engine::Routine DoStep(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<UserConsentLocalization> localization,
                           std::shared_ptr<UserConsentContext> context) override;
};

// Waits for the SDK's answer, then shows its layer to players in the listed countries (or who
// answered before) when the SDK says consent should be collected.
class CmpStep : public BaseStep {
public:
    // Real seconds the step waits for the SDK's answer.
    static constexpr float MaxTimeWaitingCmp = 20.f;

    bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
    engine::Routine DoStep(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<UserConsentLocalization> localization,
                           std::shared_ptr<UserConsentContext> context) override;

    // Whether the lower-cased code is one of the settings' country codes exactly.
    static bool IsCmpCountry(const UserConsentSettings& settings, const std::string& countryCode);
    // Puts the layer's or the status's consents into the context and stores the CMP as answered.
    static void ApplyConsents(UserConsentContext& context, const std::vector<engine::ServiceConsent>& consents);
    // Shows the SDK's first layer and waits for the player's response; a response without
    // interaction (the layer timed out) is not an answer: nothing is stored.
    static engine::Routine ShowLayerAndApply(std::shared_ptr<UserConsentContext> context);

private:
    float _timeWaitingCmp = 0;
};

// The CMP reopened from the settings: one layer at a time.
class SettingsCmpStep : public BaseStep {
public:
    bool IsStepReadyToDo(const UserConsentContext& context) const override;
    engine::Routine DoStep(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<UserConsentLocalization> localization,
                           std::shared_ptr<UserConsentContext> context) override;
    bool IsShowing() const { return isShowing; }

private:
    bool isShowing = false;
};

// The tracking-permission prompt of another phone platform; never ready here.
class AttStep : public BaseStep {
public:
    bool IsStepReadyToDo(const UserConsentContext&) const override { return false; }
    engine::Routine DoStep(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<UserConsentLocalization> localization,
                           std::shared_ptr<UserConsentContext> context) override;

    bool callAttOnlyOnDemand = false;
};

class PrewarmedAttStep : public AttStep {};

} // namespace qv::UCM
