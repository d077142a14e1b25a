#pragma once
// The consent-management SDK as the game's consent flow uses it: options, initialisation with
// a ready and an error answer, a pollable initialised state, the ready status (whether consent
// should be collected, the service consents, the location and whether a banner is required
// there), the first consent layer with the player's response, and clearing the stored user
// data.
//
// Its answers arrive on whatever thread its bridge uses (CallbacksOffMainThread tells which);
// the callers only set fields there that the main thread polls. A real binding implements this
// interface and is installed with DeviceServices::SetConsent.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ConsentOptions {
    std::string settingsId;
    int initTimeoutMillis = 10000;    // the SDK gives up initialising after this
    int requestTimeoutMillis = 10000; // and each later request after this
    bool debugMode = false;
    bool consentMediation = false;
    bool disableSystemBackButton = false;
};

struct ServiceConsent {
    std::string templateId;
    std::string name;
    bool status = false;
};

struct ConsentLocation {
    std::string countryCode; // as the SDK reports it ("DE")
    std::string regionCode;  // ("DE-BE")
    bool isBannerRequired = false;
};

struct ConsentReadyStatus {
    bool shouldCollectConsent = false;
    std::vector<ServiceConsent> consents;
    ConsentLocation location;
};

enum class ConsentInteraction { AcceptAll = 0, DenyAll = 1, Granular = 2, NoInteraction = 3 };

struct ConsentResponse {
    ConsentInteraction userInteraction = ConsentInteraction::NoInteraction;
    std::vector<ServiceConsent> consents;
    std::string controllerId;
};

class IConsentSdk {
public:
    virtual ~IConsentSdk() = default;

    virtual bool CallbacksOffMainThread() const = 0;
    virtual void Configure(const ConsentOptions& options) = 0;
    // Exactly one of the two answers follows each call.
    virtual void Initialize(std::function<void(const ConsentReadyStatus&)> onReady,
                            std::function<void(const std::string& error)> onError) = 0;
    // Safe to poll from any thread.
    virtual bool IsInitialized() const = 0;
    // Shows the first consent layer; the response follows once the player leaves it.
    virtual void ShowFirstLayer(std::function<void(const ConsentResponse&)> onResponse) = 0;
    virtual void ClearUserData(std::function<void()> onSuccess, std::function<void(const std::string& error)> onError) = 0;
};

} // namespace engine
