// Rate-us in the running game: the pack booted as the executable boots it; the win screen asks
// for the popup, the player taps stars and buttons as a finger would, and the store page goes
// to the URL opener stand-in, which records it.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <fstream>
#include <sstream>

#include "core/time/SessionManager.h"
#include "core/time/SessionManagerSaveData.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/system/SystemStandIns.h"
#include "platform/engine/basics/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "save/QuorvalenSave.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/ads/AdsTestSupport.h"
#include "services/rate/RateManager.h"
#include "services/rate/RateManagerSaveData.h"
#include "services/rate/RatePopup.h"
#include "services/rate/RateStarUiElement.h"

using namespace qv;

namespace {

class PackRateTest : public qvtest::PackLevelFixture {
protected:
    PackRateTest() : PackLevelFixture("qv_packrate") {}

    void SetUp() override {
        ResetRate();
        PackLevelFixture::SetUp();
        if (HasFatalFailure()) return;
        events = std::make_shared<qvtest::RecordingAnalytics>();
        AnalyticsManager::Instance()->AddImplementation(events);
        urls = std::dynamic_pointer_cast<engine::UrlOpenerStandIn>(engine::DeviceServices::Urls());
        ASSERT_NE(urls, nullptr);
    }
    void TearDown() override {
        PackLevelFixture::TearDown();
        ResetRate();
    }
    static void ResetRate() {
        RateManagerSaveData::LastShowedRateDate = engine::DateTime();
        RateManagerSaveData::ShowsCount = 0;
        RateManagerSaveData::IsGameRated = false;
    }
    static void PlayedSeconds(float seconds) {
        SessionManager::Instance()->RememberIngameTime();
        SessionManagerSaveData::IngameTime = seconds;
    }
    RatePopup* Popup() const {
        for (const auto& shown : ScreensManager::Instance()->ShowedPopups())
            if (auto* popup = dynamic_cast<RatePopup*>(shown.Popup.Get())) return popup;
        return nullptr;
    }
    bool TapIn(RatePopup* popup, const std::string& name) {
        return TapOn(ComponentUtils::FindDeepChild(popup->transform(), name));
    }
    // Exactly the word of that many stars is up.
    static bool MoodShown(RatePopup* popup, int stars) {
        for (int k = 1; k <= 5; ++k) {
            engine::Transform* word = ComponentUtils::FindDeepChild(popup->transform(), "Mood" + std::to_string(k));
            if (!word || word->gameObject()->activeInHierarchy() != (k == stars)) return false;
        }
        return true;
    }
    bool TapStar(RatePopup* popup, int index) {
        if (index >= static_cast<int>(popup->Stars().size()) || !popup->Stars()[index]) return false;
        return TapOn(popup->Stars()[index]->transform());
    }
    // Wins the level as the crowd reaching the finish would, up to the win screen's show.
    bool Win(const std::string& level, float playFor = 0) {
        LevelBase* played = Play(level);
        if (!played) return false;
        Seconds(playFor);
        played->FinishedCharactersCount = 3;
        played->FinishLevel(true);
        if (!RunUntil([&] { return Screen<FinishWinScreen>() != nullptr; })) return false;
        Seconds(0.5f);
        return true;
    }
    std::vector<std::string> RateEvents() const {
        std::vector<std::string> out;
        for (const qvtest::SentEvent* e : events->Named("rate_us"))
            out.push_back(e->Text("show_reason") + ":" + e->Text("rate_result"));
        return out;
    }

    std::shared_ptr<qvtest::RecordingAnalytics> events;
    std::shared_ptr<engine::UrlOpenerStandIn> urls;
};

TEST_F(PackRateTest, AfterTenMinutesOfPlayAWinShowsThePopupAndFiveStarsOpenTheStorePage) {
    engine::LogCapture log(true);
    PlayedSeconds(9 * 60 + 50);
    ASSERT_TRUE(Win("docks_arrival"));
    EXPECT_EQ(Popup(), nullptr) << "under ten minutes of play";
    EXPECT_EQ(RateManagerSaveData::ShowsCount, 0);

    // Ten seconds left on the session clock: the next level is played for longer.
    ASSERT_TRUE(Win("docks_pier", 10));
    ASSERT_GE(SessionManager::Instance()->IngameTimeMinutes(), 10.f);
    RatePopup* popup = Popup();
    ASSERT_NE(popup, nullptr) << "the win after ten minutes of play asks";
    EXPECT_EQ(RateManagerSaveData::ShowsCount, 1);
    EXPECT_FALSE(popup->IsRated());
    ASSERT_EQ(popup->Stars().size(), 5u);

    ASSERT_TRUE(TapStar(popup, 3));
    EXPECT_TRUE(MoodShown(popup, 4)) << "the state reaction shows the word of four stars";
    ASSERT_TRUE(TapStar(popup, 4));
    EXPECT_TRUE(popup->IsRated());
    for (const auto& star : popup->Stars()) EXPECT_TRUE(star->IsFull());
    EXPECT_TRUE(MoodShown(popup, 5));
    ASSERT_TRUE(TapIn(popup, "RateButton"));
    Seconds(1);
    EXPECT_EQ(Popup(), nullptr) << "confirming closes the popup";
    EXPECT_EQ(urls->Opened(), std::vector<std::string>{"market://details?id=com.quorvalen.game"});
    EXPECT_EQ(RateEvents(), std::vector<std::string>{"idle_show:5"});
    EXPECT_TRUE(RateManagerSaveData::IsGameRated);
    ASSERT_TRUE(QuorvalenSave::Instance()->SaveAll());
    std::ifstream file(root / "data" / ("RateManagerSaveData" + std::string(QuorvalenSave::FileExt)));
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_NE(saved.str().find("\"IsGameRated\":true"), std::string::npos) << saved.str();

    ASSERT_TRUE(Win("docks_arrival"));
    EXPECT_EQ(Popup(), nullptr) << "a rating stops further popups";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The popup's answers other than the full rating: fewer stars only remember the rating, a
// confirm before any star only brings up the hint, closing reports a zero and counts the show.
TEST_F(PackRateTest, FewerStarsOnlyRememberTheRatingAndClosingReportsZero) {
    struct Case {
        const char* what;
        int stars; // 0: the popup is closed instead
        int priorShows;
        const char* event;
        bool rated;
    };
    const Case cases[] = {
        {"four stars", 4, 0, "idle_show:4", true},
        {"one star", 1, 0, "idle_show:1", true},
        {"closed on the first show", 0, 0, "idle_show:0", false},
        {"closed on a later show", 0, 1, "idle_show_repeat:0", false},
    };
    PlayedSeconds(11 * 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetRate();
        events->events.clear();
        // The last show lies a day back, so a repeat show is due by the day clock.
        for (int i = 0; i < c.priorShows; ++i) RateManager::Instance()->RememberShow();
        if (c.priorShows > 0)
            RateManagerSaveData::LastShowedRateDate = RateManagerSaveData::LastShowedRateDate.AddDays(-1);
        RateManager::Instance()->TryShowRatePopup();
        Seconds(0.5f);
        RatePopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        if (c.stars > 0) {
            // Confirming before choosing fades the hint in and keeps the popup.
            ASSERT_TRUE(TapIn(popup, "NotRateButton"));
            Seconds(0.5f);
            auto* hint = ComponentUtils::FindDeepChild(popup->transform(), "Hint")->GetComponent<engine::CanvasGroup>();
            EXPECT_FLOAT_EQ(hint->alpha, 1.f);
            EXPECT_EQ(Popup(), popup);
            ASSERT_TRUE(TapStar(popup, c.stars - 1));
            for (int k = 0; k < 5; ++k) EXPECT_EQ(popup->Stars()[k]->IsFull(), k < c.stars) << k;
            ASSERT_TRUE(TapIn(popup, "RateButton"));
        } else {
            ASSERT_TRUE(TapIn(popup, "CloseButton"));
        }
        Seconds(1);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(RateEvents(), std::vector<std::string>{c.event});
        EXPECT_EQ(RateManagerSaveData::IsGameRated, c.rated);
        EXPECT_EQ(RateManagerSaveData::ShowsCount, c.priorShows + 1) << "every show counts";
        EXPECT_TRUE(urls->Opened().empty()) << "nothing opened";
    }
}

} // namespace
