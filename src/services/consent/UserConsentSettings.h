#pragma once
// The consent module's settings asset ("UserConsentSettings" at the resource root): the SDK's
// settings id, the links and company shown in the GDPR window, its template, the countries
// where the SDK's layer shows, and the flow's steps.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace engine {
class Sprite;
}

namespace qv::UCM {

class BaseStep;
class GDPRWindowController;
class InitStep;
class PrewarmedAttStep;
class SettingsCmpStep;

class UserConsentSettings : public engine::ScriptableObject {
public:
    const std::shared_ptr<engine::Sprite>& VornLogo() const { return vornLogo; }
    const std::shared_ptr<GDPRWindowController>& PopupTemplate() const { return popupTemplate; }

    // Authored data.
    std::string cmpSettingsId;
    std::string termsLink;
    std::string privacyLink;
    bool isUsingFirebaseAnalytics = false; // other platforms only
    std::string termsLinkIos;              // other platforms only
    std::string privacyLinkIos;            // other platforms only
    std::string companyName;
    std::shared_ptr<engine::Sprite> companyLogo;
    std::shared_ptr<engine::Sprite> vornLogo;
    std::shared_ptr<GDPRWindowController> popupTemplate;
    // Lower case: a country code is lower-cased before it is compared.
    std::vector<std::string> supportedCountryCodes;
    std::shared_ptr<InitStep> initStep;
    std::shared_ptr<PrewarmedAttStep> prewarmedAttUcmStep;
    std::shared_ptr<SettingsCmpStep> settingsCmpStep;
    std::vector<std::shared_ptr<BaseStep>> steps;
    bool UseDebugLogs = true;
};

} // namespace qv::UCM
