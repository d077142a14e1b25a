/*
 * Sets up the services a price deals with and records what the payment does to them. SetUp runs
 * the base set-up, builds the configurations, and then connects the lookup provider, the ad double
 * and the analytics recorder. A test changes balances or ad readiness, pays, and reads the toast
 * list, the placements and the event names. TearDown removes the provider and the ad double before
 * the base tears down.
 */
#pragma once
// A saved-services engine with the three currencies configured (main 100, premium 5, keys 2),
// an ad network that is ready or not and answers when told, a toast chain that records what it
// is asked to show, and an analytics service that records its events.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "services/ads/AdvertisementManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/SavedServicesFixture.h"
#include "support/ScriptedAdvertisement.h"
#include "ui/toasts/ToastConfig.h"
#include "ui/toasts/ToastImplementations.h"

namespace economytest {

using qvtest::ScriptedAdvertisement;

class RecordingToasts : public qv::ToastManagerImplementationBase {
public:
    // The list is shared with the fixture, which reads it after the toast manager has used this
    // object or a duplicate of it.
    explicit RecordingToasts(std::shared_ptr<std::vector<const qv::ToastInfoBase*>> shown) : _shown(std::move(shown)) {}
    std::shared_ptr<qv::ToastManagerImplementationBase> Duplicate() const override {
        // A duplicate writes to the same list; with a list of its own, its toasts would be missed
        // by the fixture's count.
        return std::make_shared<RecordingToasts>(_shown);
    }
    bool TryShow(const std::shared_ptr<qv::ToastInfoBase>& info) override {
        // The bare pointer serves only as an identity to compare and does not keep the toast
        // alive.
        _shown->push_back(info.get());
        return true;
    }

private:
    std::shared_ptr<std::vector<const qv::ToastInfoBase*>> _shown;
};

class RecordingAnalytics : public qv::IAnalyticsImplementation {
public:
    qv::AnalyticsType Type() const override { return qv::AnalyticsType::Appmetrica; }
    void SendEvent(const std::string& name) override { events.push_back(name); }
    // Parameters are dropped, so both overloads feed one list of names in sending order.
    void SendEvent(const std::string& name, const qv::AnalyticsParameters&) override { events.push_back(name); }
    std::vector<std::string> events;
};

class PricesFixture : public qvtest::SavedServicesFixture {
protected:
    void SetUp() override {
        SavedServicesFixture::SetUp();
        // The names matter because the provider below looks for its key inside them. Main comes
        // first because it is also the fallback.
        for (auto [name, value] : {std::pair{"Main currency", 100.f}, {"Premium currency", 5.f}, {"Keys currency", 2.f}}) {
            auto config = engine::ScriptableObject::CreateInstance<qv::CurrencyDataConfig>();
            config->SetName(name);
            config->defaultValue = value;
            currencies.push_back(config);
        }
        toastConfig = engine::ScriptableObject::CreateInstance<qv::ToastConfig>();
        toastConfig->NoMainCurrencyToast = engine::ScriptableObject::CreateInstance<qv::ToastInfoBase>();
        toastConfig->Implementations = {std::make_shared<RecordingToasts>(toasts)};
        // The lambda reads the fixture's members when it is called, not now, so a test may still
        // replace a configuration. It holds a bare `this`, which is why TearDown must clear it.
        qv::ConfigLookup::SetProvider([this](std::type_index type, const std::string& key) -> std::shared_ptr<engine::ScriptableObject> {
            if (type == typeid(qv::ToastConfig)) return toastConfig;
            if (type != typeid(qv::CurrencyDataConfig)) return nullptr;
            for (const auto& config : currencies)
                if (config->GetName().find(key) != std::string::npos) return config;
            // A currency key that matches no name gets the main currency, not null; the loop above
            // ensures that the list is not empty.
            return currencies.front();
        });
        ads = std::make_shared<ScriptedAdvertisement>();
        qv::AdvertisementManager::Instance()->SetImplementation(ads);
        analytics = std::make_shared<RecordingAnalytics>();
        qv::AnalyticsManager::Instance()->AddImplementation(analytics);
    }
    void TearDown() override {
        // The check avoids creating the manager just to clear it.
        if (qv::AdvertisementManager::HasInstance()) qv::AdvertisementManager::Instance()->SetImplementation(nullptr);
        qv::ConfigLookup::SetProvider(nullptr);
        SavedServicesFixture::TearDown();
    }
    int NoMoneyToasts() const {
        int n = 0;
        // Compares identity, so other toasts in the list are not counted.
        for (const auto* shown : *toasts) n += shown == toastConfig->NoMainCurrencyToast.get();
        return n;
    }

    std::vector<std::shared_ptr<qv::CurrencyDataConfig>> currencies;
    std::shared_ptr<qv::ToastConfig> toastConfig;
    // Created with the fixture, before SetUp hands it to the recorder. Tests should clear it in
    // place, since a new list would break the sharing.
    std::shared_ptr<std::vector<const qv::ToastInfoBase*>> toasts = std::make_shared<std::vector<const qv::ToastInfoBase*>>();
    std::shared_ptr<ScriptedAdvertisement> ads;
    std::shared_ptr<RecordingAnalytics> analytics;
};

} // namespace economytest
