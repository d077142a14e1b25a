// The dispatcher's routing: which services each report reaches, in configuration order; and the
// one-time report marks that survive a relaunch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/MainGameComponent.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsSaveData.h"
#include "support/SavedServicesFixture.h"

using namespace qv;

namespace {

// Names one service kind for the recorded entries. A combined value such as CustomEvents is no
// single kind and would come out as "?", so recorders are built with one kind each.
const char* KindName(AnalyticsType type) {
    switch (type) {
    case AnalyticsType::Editor: return "editor";
    case AnalyticsType::Appmetrica: return "appmetrica";
    case AnalyticsType::Firebase: return "firebase";
    case AnalyticsType::Appsflyer: return "appsflyer";
    case AnalyticsType::Facebook: return "facebook";
    default: return "?";
    }
}

// Records every call it gets as "<kind> <what>" into one shared list, so the order across
// services shows.
class Recorder : public IAnalyticsImplementation {
public:
    // The list is borrowed through a bare pointer, so it has to outlive every call made to this
    // recorder. Recorders given the same list write into it in call order.
    Recorder(AnalyticsType type, std::vector<std::string>* log) : _type(type), _log(log) {}
    AnalyticsType Type() const override { return _type; }
    // The two event forms leave different endings, so a test can tell a name-only call from one
    // with an empty map: "e (name only)" against "e (0 parameters)".
    void SendEvent(const std::string& name) override { Add(name + " (name only)"); }
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        Add(name + " (" + std::to_string(parameters.size()) + " parameters)");
    }
    void ForceSendAll() override { Add("flush"); }
    void SendPurchase(const AnalyticsPurchaseInfo& info) override { Add("purchase " + info.ProductId); }
    void SendAdRevenue(const AnalyticsAdRevenueInfo& info) override { Add("revenue " + info.AdUnitIdentifier); }

private:
    void Add(const std::string& what) { _log->push_back(std::string(KindName(_type)) + " " + what); }
    AnalyticsType _type;
    std::vector<std::string>* _log;
};

// Joins kinds into one bit mask. The order of the arguments is lost and a repeated kind changes
// nothing, so {Facebook, Firebase} and {Firebase, Facebook} are the same set.
AnalyticsType Flags(std::initializer_list<AnalyticsType> kinds) {
    int flags = 0;
    for (AnalyticsType kind : kinds) flags |= static_cast<int>(kind);
    return static_cast<AnalyticsType>(flags);
}

// Registers one recorder per kind with the manager, all writing into the one log. The tests report
// through the manager and compare what Take() hands back.
class AnalyticsRouting : public qvtest::SavedServicesFixture {
protected:
    // The order of this list is the configuration order that the expected lists below spell out,
    // so moving a kind here changes nearly all of them.
    void SetUp() override {
        SavedServicesFixture::SetUp();
        // The editor logger first, so that "in configuration order" is not the order of the flags.
        for (AnalyticsType kind : {AnalyticsType::Editor, AnalyticsType::Appmetrica, AnalyticsType::Firebase,
                                   AnalyticsType::Appsflyer, AnalyticsType::Facebook})
            AnalyticsManager::Instance()->AddImplementation(std::make_shared<Recorder>(kind, &log));
    }
    // The marks are held in a static and would otherwise stay in memory. With them emptied, a mark
    // found after a relaunch can only have come from the save.
    void ResetStatics() override { AnalyticsSaveData::SentEvents.clear(); }
    // Empties the log as it reads it, so each expectation covers just the calls made since the
    // previous Take().
    std::vector<std::string> Take() {
        auto taken = log;
        log.clear();
        return taken;
    }
    std::vector<std::string> log;
};

TEST_F(AnalyticsRouting, EachFlagSetReachesItsServicesInConfigurationOrder) {
    using V = std::vector<std::string>;
    // A flag set and the full list it must produce. The lists are compared whole, so an extra
    // call, a missing one or a swapped pair fails alike.
    struct Case {
        AnalyticsType flags;
        V expected;
    };
    // The {Facebook, Firebase} case names Facebook first yet expects Firebase first: the order
    // comes from registration, not from the flags. None and the unknown bit 64 must pass through
    // without any call.
    const Case cases[] = {
        {AnalyticsType::CustomEvents, {"appmetrica e (1 parameters)", "appsflyer e (1 parameters)"}},
        {AnalyticsType::None, {}},
        {AnalyticsType::All,
         {"editor e (1 parameters)", "appmetrica e (1 parameters)", "firebase e (1 parameters)",
          "appsflyer e (1 parameters)", "facebook e (1 parameters)"}},
        {Flags({AnalyticsType::Facebook, AnalyticsType::Firebase}), {"firebase e (1 parameters)", "facebook e (1 parameters)"}},
        {AnalyticsType::Editor, {"editor e (1 parameters)"}},
        {static_cast<AnalyticsType>(64), {}}, // a bit no service has
    };
    for (const Case& c : cases) {
        // Prints the mask as a number when a case fails, since all cases share the same
        // expectation line.
        SCOPED_TRACE(static_cast<int>(c.flags));
        AnalyticsManager::Instance()->SendEvent("e", AnalyticsParameters{{"k", 1}}, c.flags);
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(AnalyticsRouting, NameOnlyEventsPurchasesAndRevenueTakeTheirOwnForms) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    // A null in place of the parameters selects the services' name-only form; the call must not
    // arrive as a map with no entries.
    analytics->SendEvent("price_paid", nullptr, AnalyticsType::CustomEvents);
    EXPECT_EQ(Take(), (std::vector<std::string>{"appmetrica price_paid (name only)", "appsflyer price_paid (name only)"}));
    analytics->SendEvent("empty_map", AnalyticsParameters{}, AnalyticsType::Appmetrica);
    EXPECT_EQ(Take(), std::vector<std::string>{"appmetrica empty_map (0 parameters)"}) << "an empty map is still a map";

    AnalyticsPurchaseInfo purchase;
    purchase.ProductId = "no_ads";
    analytics->SendPurchase(purchase, AnalyticsType::CustomEvents);
    EXPECT_EQ(Take(), (std::vector<std::string>{"appmetrica purchase no_ads", "appsflyer purchase no_ads"}));
    analytics->SendPurchase(purchase, AnalyticsType::None);
    EXPECT_TRUE(Take().empty());

    AnalyticsAdRevenueInfo revenue;
    revenue.AdUnitIdentifier = "rewarded_unit";
    // Takes no flags from the caller: the manager itself limits ad revenue to Firebase and
    // Appsflyer, and still delivers in registration order.
    analytics->SendAdRevenue(revenue);
    EXPECT_EQ(Take(), (std::vector<std::string>{"firebase revenue rewarded_unit", "appsflyer revenue rewarded_unit"}));
}

TEST_F(AnalyticsRouting, FlushReachesEveryServiceAndThePauseFlushesButResumingDoesNot) {
    // A flush takes no flags, so all five recorders are expected, in the order SetUp added them.
    const std::vector<std::string> all = {"editor flush", "appmetrica flush", "firebase flush", "appsflyer flush",
                                          "facebook flush"};
    AnalyticsManager::Instance()->ForceSendAllEvents();
    EXPECT_EQ(Take(), all);
    MainGameComponent* hub = MainGameComponent::Instance();
    ASSERT_NE(hub, nullptr);
    // Nothing calls the manager here; the flush has to come from its own subscription to the hub's
    // pause event. Take() has just emptied the log, so finding the full list again proves a second
    // flush.
    hub->ApplicationPauseEvent.Invoke(true);
    EXPECT_EQ(Take(), all);
    hub->ApplicationPauseEvent.Invoke(false);
    EXPECT_TRUE(Take().empty());
}

// A service that reports again from inside its own delivery (a nested report) must not cut the
// outer report short for the services after it.
class Reentrant : public Recorder {
public:
    using Recorder::Recorder;
    // Records the outer report before sending the inner one, which fixes their order in the log.
    // The name check and the null parameters keep the nested report from coming back into this
    // method. Only this overload is redeclared, which hides the name-only one on a Reentrant
    // itself, though not through the interface.
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        Recorder::SendEvent(name, parameters);
        if (name == "outer") AnalyticsManager::Instance()->SendEvent("inner", nullptr, AnalyticsType::Facebook);
    }
};

TEST_F(AnalyticsRouting, AReportMadeInsideAnotherReachesItsOwnServicesAndTheOuterOneGoesOn) {
    // Adding a second service of the same kind adds to the list and replaces nothing, so
    // Appmetrica now has three recorders: the one from SetUp, the reentrant one and a plain one
    // after it.
    AnalyticsManager::Instance()->AddImplementation(std::make_shared<Reentrant>(AnalyticsType::Appmetrica, &log));
    AnalyticsManager::Instance()->AddImplementation(std::make_shared<Recorder>(AnalyticsType::Appmetrica, &log));
    AnalyticsManager::Instance()->SendEvent("outer", AnalyticsParameters{{"k", 1}}, AnalyticsType::Appmetrica);
    // The first recorder and the reentrant one log "outer", the nested report then runs to its end
    // at Facebook, and the last recorder still gets "outer". If the nested call disturbed the
    // outer loop, the fourth entry would be missing.
    EXPECT_EQ(Take(), (std::vector<std::string>{"appmetrica outer (1 parameters)", "appmetrica outer (1 parameters)",
                                                "facebook inner (name only)", "appmetrica outer (1 parameters)"}));
}

// TrySend both asks and marks: the first call for a key answers true and sets the mark, later ones
// answer false. Keys do not affect each other, as "other" shows.
TEST_F(AnalyticsRouting, TrySendAnswersTrueOnceForAKeyAlsoAcrossARelaunch) {
    EXPECT_TRUE(AnalyticsSaveData::TrySend("first_purchase"));
    EXPECT_FALSE(AnalyticsSaveData::TrySend("first_purchase"));
    EXPECT_TRUE(AnalyticsSaveData::TrySend("other"));
    // The marks have to be written before the relaunch, or there would be nothing to read back
    // afterwards.
    ASSERT_TRUE(QuorvalenSave::Instance()->SaveAll());
    Relaunch();
    // Called for its effect alone: the save must be loaded again before TrySend is asked. The
    // "fresh" key then shows that loading does not mark keys that were never sent.
    QuorvalenSave::Instance();
    EXPECT_FALSE(AnalyticsSaveData::TrySend("first_purchase")) << "read back from the save";
    EXPECT_TRUE(AnalyticsSaveData::TrySend("fresh"));
}

} // namespace
