#pragma once
// Picks and shows offers: the showable offer of the highest order (the first of equals), its
// showing remembered for the interval; an offer can also be opened on demand (a button),
// which neither counts as a showing nor waits for the interval.

#include <memory>

#include "core/singletons/Singleton.h"

namespace qv {

class OfferConfig;
class OffersManagerConfig;

class OffersManager : public Singleton<OffersManager> {
public:
    void Initialize() override;

    // The offer to show now, or null.
    std::shared_ptr<OfferConfig> AvailableOffer() const;
    void TryShowAnyOffer();
    void ShowOffer(const std::shared_ptr<OfferConfig>& offer, bool shouldRememberOpenDate);

    const std::shared_ptr<OffersManagerConfig>& Config() const { return _config; }

private:
    void Migrate();

    std::shared_ptr<OffersManagerConfig> _config;
};

} // namespace qv
