#pragma once
// The consent-management SDK as it behaves on a phone: it initialises after a while (or
// fails, or gives up at its own initialisation time-out), reports where the device is and the
// services that ask for consent, and shows its first layer until the player answers (accept
// all or deny all, after a while or when a test says so; a player who never answers leaves
// the layer at the request time-out with no interaction). Like the real SDK it keeps the
// answers itself, in <data>/device/consent.json, so a later start needs no consent collected
// until the user data is cleared. Answers come from a worker thread by default.

#include <memory>
#include <optional>
#include <thread>

#include "platform/device/common/StandInAnswer.h"
#include "platform/device/consent/ConsentSdk.h"

namespace engine {

struct ConsentStandInSettings {
    StandInAnswer initialize = StandInAnswer::After(1.5f);
    std::string countryCode = "DE";
    std::string regionCode = "DE-BE";
    bool bannerRequired = true;
    std::vector<std::string> services = {"Ad network", "Analytics", "Attribution"};
    // How the player leaves the first layer: ConsentInteraction AcceptAll or DenyAll, after
    // `player` (a player who never answers: StandInAnswer::Never).
    int playerChoice = static_cast<int>(ConsentInteraction::AcceptAll);
    StandInAnswer player = StandInAnswer::After(2.f);
    StandInAnswer clearUserData = StandInAnswer::After(0.5f);
    bool callbacksOnWorkerThread = true;
};

class ConsentStandIn : public IConsentSdk {
public:
    explicit ConsentStandIn(ConsentStandInSettings settings = {});
    ~ConsentStandIn() override;

    bool CallbacksOffMainThread() const override;
    void Configure(const ConsentOptions& options) override;
    void Initialize(std::function<void(const ConsentReadyStatus&)> onReady,
                    std::function<void(const std::string&)> onError) override;
    bool IsInitialized() const override;
    void ShowFirstLayer(std::function<void(const ConsentResponse&)> onResponse) override;
    void ClearUserData(std::function<void()> onSuccess, std::function<void(const std::string&)> onError) override;

    // Scripting.
    void SetSettings(ConsentStandInSettings settings);
    ConsentStandInSettings Settings() const;
    bool LayerShowing() const;
    int LayersShown() const;
    // The player leaves the layer on screen now with this choice (false when none shows).
    bool Answer(ConsentInteraction choice);
    ConsentOptions Options() const;
    std::vector<ServiceConsent> StoredConsents() const;
    std::thread::id CallbackThread() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace engine
