/*
 * Picks one offer from the configured list and opens its popup. Initialize loads the configuration
 * and, on a migration launch, copies old per-offer show dates into the save table. After that
 * AvailableOffer scans the list, and ShowOffer opens the chosen offer's popup and records the time
 * if asked. Without a configuration _config stays null, so AvailableOffer returns null and
 * TryShowAnyOffer does nothing.
 */
#include "economy/offers/OffersManager.h"

#include <limits>

#include "core/content/ConfigLookup.h"
#include "economy/offers/CommonOfferPopup.h"
#include "economy/offers/OfferConfig.h"
#include "economy/offers/OffersManagerSaveData.h"
#include "platform/engine/basics/Log.h"
#include "platform/storage/LegacyStore.h"
#include "save/QuorvalenSave.h"
#include "services/CommonDateManager.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void OffersManager::Initialize() {
    _config = ConfigLookup::Get<OffersManagerConfig>();
    if (!_config) engine::Log::Error("OffersManager: no OffersManagerConfig among the game's configurations; no offers");
    else if (QuorvalenSave::Instance()->IsMigrationLaunch()) Migrate();
    Singleton<OffersManager>::Initialize();
}

void OffersManager::Migrate() {
    for (const auto& offer : _config->Offers) {
        // Dates are kept per offer type, and an entry already in the save wins over the legacy
        // one.
        if (!offer || OffersManagerSaveData::LasOfferDate.ContainsKey(offer->Type())) continue;
        const std::string key = std::string("last_offer_date_") + OfferTypeName(offer->Type());
        if (!engine::LegacyStore::KeyExists(key)) {
            OffersManagerSaveData::LasOfferDate[offer->Type()] = engine::DateTime::MinValue();
            continue;
        }
        const engine::LegacyDateTime stored = engine::LegacyStore::LoadDateTime(key, {});
        const engine::DateTime time(stored.ticks, stored.kind == engine::LegacyDateTime::Kind::Utc ? engine::DateTimeKind::Utc
                                                                                                   : engine::DateTimeKind::Local);
        // The table holds local time, so a UTC date is converted; a stored kind other than UTC was
        // taken as local above.
        OffersManagerSaveData::LasOfferDate[offer->Type()] = time.Kind() == engine::DateTimeKind::Utc ? time.ToLocalTime() : time;
    }
}

// One pass with a strict comparison. With orders 2, 5, 5, 3, all showable, the first 5 wins and
// the offers after it are not asked; if that 5 cannot show, the second one is.
std::shared_ptr<OfferConfig> OffersManager::AvailableOffer() const {
    if (!_config) return nullptr;
    std::shared_ptr<OfferConfig> best;
    // lowest() is the most negative float, so offers with a negative order can still win.
    float bestOrder = std::numeric_limits<float>::lowest();
    for (const auto& offer : _config->Offers) {
        // Only an offer that would win is asked whether it can show.
        if (!offer || !(offer->Order() > bestOrder)) continue;
        if (!offer->CanShow()) continue;
        best = offer;
        bestOrder = offer->Order();
    }
    return best;
}

void OffersManager::TryShowAnyOffer() {
    if (auto offer = AvailableOffer()) ShowOffer(offer, true);
}

void OffersManager::ShowOffer(const std::shared_ptr<OfferConfig>& offer, bool shouldRememberOpenDate) {
    if (!offer) return;
    ScreensManager* screens = ScreensManager::Instance();
    auto* popup = dynamic_cast<CommonOfferPopup*>(screens->GetScreenByType(offer->PopupType()));
    if (!popup) {
        engine::Log::Error("OffersManager: the offer \"" + offer->GetName() + "\" names no offer popup (\"" + offer->PopupType().Name() +
                           "\")");
        return;
    }
    // The offer is held weakly: the hide may come after the configuration was let go.
    std::weak_ptr<OfferConfig> held = offer;
    popup->OnHide.Subscribe([held] {
        if (auto config = held.lock()) config->InvokeRefresh();
    });
    screens->ShowPopupInstance(popup, nullptr, nullptr);
    // Reached only once the popup was found, so an offer without one keeps its old date.
    if (shouldRememberOpenDate) offer->RememberShowDate(CommonDateManager::Instance()->Now());
}

} // namespace qv
