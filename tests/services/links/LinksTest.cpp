// Links, remote text and deep links: one download per address shared by every caller, the
// offline answer, remote settings falling back to their default, social links, and a deep
// link's reward granted once across a relaunch.
#include <gtest/gtest.h>

#include "platform/device/DeviceServices.h"
#include "platform/device/system/SystemStandIns.h"
#include "platform/device/web/RemoteText.h"
#include "platform/engine/runtime/Application.h"
#include "save/QuorvalenSave.h"
#include "services/NetworkManager.h"
#include "services/deeplinks/DeepLinkHandler.h"
#include "services/deeplinks/DeepLinkImplementation.h"
#include "services/deeplinks/ResourceDeepLinkSaveData.h"
#include "services/links/SocialConfig.h"
#include "services/links/SocialManager.h"
#include "core/content/ConfigLookup.h"
#include "services/links/UrlConfig.h"
#include "services/remote/RemoteManager.h"
#include "services/remote/RemoteSettings.h"
#include "services/remote/RemoteUtils.h"
#include "economy/rewards/RewardSO.h"
#include "platform/engine/objects/GameObject.h"
#include "support/SavedServicesFixture.h"

using namespace qv;

namespace {

// A web that answers when the test says so, counting requests.
class HeldWeb : public engine::IRemoteText {
public:
    // Keeps the callback instead of calling it, so a download stays open as long as the test wants
    // and the callers' waiting can be checked.
    void Get(const std::string& url, std::function<void(const engine::RemoteTextResult&)> done) override {
        requests.push_back(url);
        held.push_back(std::move(done));
    }
    // Requests and callbacks share an index, so the second address asked for is answered with
    // Answer(1, ...). An index with no request throws from at() and fails the test.
    void Answer(size_t i, engine::RemoteTextResult result) { held.at(i)(result); }
    std::vector<std::string> requests;
    std::vector<std::function<void(const engine::RemoteTextResult&)>> held;
};

// CanCollect is true every time, so the reward itself never stops a second grant; only the deep
// link's own record can keep the counters at 1.
class CountedReward : public RewardSO {
public:
    bool CanCollect() const override { return true; }
    float RewardWeight() const override { return 0; }
    std::string RewardType() const override { return "Counted"; }
    std::string Text() const override { return "counted"; }
    void Collect() override { ++collected; }
    void UnCollect() override {}
    void Use() override { ++used; }
    int collected = 0, used = 0;
};

class Links : public qvtest::SavedServicesFixture {
protected:
    // Each test gets a new web with empty lists. The network is put online explicitly, because an
    // offline manager answers without asking the web at all.
    void SetUp() override {
        SavedServicesFixture::SetUp();
        web = std::make_shared<HeldWeb>();
        engine::DeviceServices::SetRemoteText(web);
        Online(true);
    }
    // Goes through the manager's setter, which changes the cached value at once, so no poll has to
    // run before the next request.
    static void Online(bool online) {
        NetworkManager::Instance()->SetNetworkReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                                  : engine::NetworkReachability::NotReachable);
    }
    std::shared_ptr<HeldWeb> web;
};

TEST_F(Links, ThreeRequestsForOneAddressMakeOneDownloadAndLaterOnesAnswerAtOnce) {
    std::vector<std::string> answers;
    RemoteManager* remote = RemoteManager::Instance();
    // The number is captured by value, so each callback keeps its own. The digit before the text
    // later shows that every caller was answered once, in the order of asking.
    for (int i = 0; i < 3; ++i)
        remote->GetRemoteInfo("https://example.org/a", [&answers, i](const std::string& text) {
            answers.push_back(std::to_string(i) + text);
        });
    ASSERT_EQ(web->requests.size(), 1u);
    EXPECT_TRUE(answers.empty());
    web->Answer(0, {true, 200, "hello", ""});
    // The callers are checked only after two frames, so they need not be served from inside Answer
    // itself.
    Frames(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"0hello", "1hello", "2hello"}));
    bool now = false;
    remote->GetRemoteInfo("https://example.org/a", [&now](const std::string& text) { now = text == "hello"; });
    EXPECT_TRUE(now) << "answered before the call returned";
    EXPECT_EQ(web->requests.size(), 1u);

    // A failed download is kept too: not asked again in this run.
    std::string failed = "none";
    // The string starts as "none" so that the empty text of a failure can be told from a callback
    // that never ran.
    remote->GetRemoteInfo("https://example.org/b", [&failed](const std::string& text) { failed = text; });
    web->Answer(1, {false, 0, "", "timed out"});
    Frames(2);
    EXPECT_EQ(failed, "");
    // A null callback is accepted. The count stays at two, one request for each address, although
    // this one has failed.
    remote->GetRemoteInfo("https://example.org/b", nullptr);
    EXPECT_EQ(web->requests.size(), 2u);
}

TEST_F(Links, OfflineGivesTheEmptyTextAtOnceAndKeepsNothing) {
    Online(false);
    std::string answer = "none";
    RemoteManager::Instance()->GetRemoteInfo("https://example.org/c", [&answer](const std::string& text) { answer = text; });
    EXPECT_EQ(answer, "");
    EXPECT_TRUE(web->requests.empty());
    // Not counting as downloaded is what lets the online call below start a real request; a kept
    // empty text would have answered it instead.
    EXPECT_FALSE(RemoteManager::Instance()->IsDownloaded("https://example.org/c"));
    Online(true);
    RemoteManager::Instance()->GetRemoteInfo("https://example.org/c", [&answer](const std::string& text) { answer = text; });
    ASSERT_EQ(web->requests.size(), 1u) << "online again, it downloads";
    web->Answer(0, {true, 200, "later", ""});
    Frames(2);
    EXPECT_EQ(answer, "later");
}

TEST_F(Links, RemoteSettingsFallBackToTheirDefault) {
    auto settings = engine::ScriptableObject::CreateInstance<LocationRemoteSettings>();
    settings->_uri = engine::ScriptableObject::CreateInstance<UrlConfig>();
    // The default, like the link further down, is filled in on the _android side, which is the one
    // read in this build.
    settings->_defaultValue._android.country = "DE";
    struct Case {
        const char* text;
        const char* country;
    };
    // Each text but the last fails in its own way: nothing to parse, no JSON, JSON that is not an
    // object, and a country that is not a string. Only "PT" replaces the default.
    const Case cases[] = {{"", "DE"}, {"not json", "DE"}, {"[1]", "DE"}, {R"({"country": 7})", "DE"}, {R"({"country": "PT"})", "PT"}};
    for (const Case& c : cases) EXPECT_EQ(RemoteUtils::Read(*settings, c.text).country, c.country) << c.text;

    settings->_uri->_link._android = "https://example.org/geo";
    std::string shown;
    // The same settings now go the whole way: the address from the link is downloaded, its text
    // parsed and the result handed to the callback.
    RemoteUtils::GetRemoteInfo<LocationRemoteSettings>(settings, [&shown](const GeoDataInfo& info) { shown = info.ToString(); });
    web->Answer(0, {true, 200, R"({"country": "BR"})", ""});
    Frames(2);
    EXPECT_EQ(shown, "Country: BR");
}

TEST_F(Links, SocialLinksOpenTheirNetworksPageAndAnEmptyOneNothing) {
    auto urls = std::dynamic_pointer_cast<engine::UrlOpenerStandIn>(engine::DeviceServices::Urls());
    ASSERT_NE(urls, nullptr);
    auto config = engine::ScriptableObject::CreateInstance<SocialConfig>();
    auto page = engine::ScriptableObject::CreateInstance<UrlConfig>();
    page->_link._android = "https://example.org/insta";
    auto empty = engine::ScriptableObject::CreateInstance<UrlConfig>();
    // Two ways of having no page: Facebook has an entry whose link is empty, Twitter has no entry
    // at all, so GetUrl gives null for it.
    config->SocialUrls = {{SocialUrlType::Instagram, page}, {SocialUrlType::Facebook, empty}};
    EXPECT_EQ(config->GetUrl(SocialUrlType::Instagram), page);
    EXPECT_EQ(config->GetUrl(SocialUrlType::Twitter), nullptr);
    // Answers for SocialConfig alone and gives null for every other type. The captured pointer
    // keeps the config alive while the provider is set.
    ConfigLookup::SetProvider([config](std::type_index type, const std::string&) -> std::shared_ptr<engine::ScriptableObject> {
        return type == std::type_index(typeid(SocialConfig)) ? config : nullptr;
    });
    SocialManager::Instance()->OpenUrl(SocialUrlType::Facebook);
    SocialManager::Instance()->OpenUrl(SocialUrlType::Twitter);
    SocialManager::Instance()->OpenUrl(SocialUrlType::Instagram);
    // The provider is shared by the whole process, so it is taken out again before the test ends
    // and later lookups do not find this config.
    ConfigLookup::SetProvider(nullptr);
    EXPECT_EQ(urls->Opened(), std::vector<std::string>{"https://example.org/insta"});
}

TEST_F(Links, ADeepLinkGrantsItsRewardOnceAlsoAfterARelaunch) {
    auto reward = engine::ScriptableObject::CreateInstance<CountedReward>();
    auto gift = engine::ScriptableObject::CreateInstance<ResourceDeepLinkImplementation>();
    gift->_key = "welcome_gift";
    gift->_reward = reward;
    auto* handler = engine::GameObject::Create("DeepLinkHandler")->AddComponent<DeepLinkHandler>();
    handler->_implementations = {gift};

    // Four calls make one grant: the repeat, a longer text that merely begins with the key, and
    // the empty one add nothing to the counters.
    handler->HandleDeepLink("welcome_gift");
    handler->HandleDeepLink("welcome_gift");
    handler->HandleDeepLink("welcome_gift/../../etc");
    handler->HandleDeepLink("");
    EXPECT_EQ(reward->collected, 1);
    EXPECT_EQ(reward->used, 1);
    EXPECT_TRUE(gift->IsCollected());
    // The key itself has to be in the saved text, since it is what marks this gift as collected
    // after a relaunch.
    EXPECT_NE(SavedText("ResourceDeepLinkSaveData").find("welcome_gift"), std::string::npos);

    // The gift and the reward are the test's own objects and live on through the relaunch,
    // counters included, so a count still at 1 at the end means that no second grant was made.
    Relaunch();
    EXPECT_TRUE(gift->IsCollected()) << "read back from the save file";
    // The relaunched game gets a handler of its own, which knows nothing of the calls made to the
    // first one.
    auto* again = engine::GameObject::Create("DeepLinkHandler")->AddComponent<DeepLinkHandler>();
    again->_implementations = {gift};
    again->HandleDeepLink("welcome_gift");
    EXPECT_EQ(reward->collected, 1);
}

} // namespace
