/*
 * Registers the consent settings asset with the reflection system, so that its authored data,
 * including the steps of the consent flow, can be reached by field name; it holds no logic of its
 * own.
 */
#include "services/consent/UserConsentSettings.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "services/consent/steps/ConsentSteps.h"
#include "services/consent/window/GDPRWindowController.h"

namespace qv::UCM {

// Every data member of the class has an entry here, so a new one needs its own. The strings are
// separate from the member pointers: renaming a member leaves its registered name as it was.
QV_REFLECT_TYPE(UserConsentSettings, engine::ScriptableObject)
    .Field("cmpSettingsId", &UserConsentSettings::cmpSettingsId)
    .Field("termsLink", &UserConsentSettings::termsLink)
    .Field("privacyLink", &UserConsentSettings::privacyLink)
    .Field("isUsingFirebaseAnalytics", &UserConsentSettings::isUsingFirebaseAnalytics)
    .Field("termsLinkIos", &UserConsentSettings::termsLinkIos)
    .Field("privacyLinkIos", &UserConsentSettings::privacyLinkIos)
    .Field("companyName", &UserConsentSettings::companyName)
    .Field("companyLogo", &UserConsentSettings::companyLogo)
    .Field("vornLogo", &UserConsentSettings::vornLogo)
    .Field("popupTemplate", &UserConsentSettings::popupTemplate)
    .Field("supportedCountryCodes", &UserConsentSettings::supportedCountryCodes)
    .Field("initStep", &UserConsentSettings::initStep)
    .Field("prewarmedAttUcmStep", &UserConsentSettings::prewarmedAttUcmStep)
    .Field("settingsCmpStep", &UserConsentSettings::settingsCmpStep)
    .Field("steps", &UserConsentSettings::steps)
    .Field("UseDebugLogs", &UserConsentSettings::UseDebugLogs);

} // namespace qv::UCM
