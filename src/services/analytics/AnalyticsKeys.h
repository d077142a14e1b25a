#pragma once
// The names of the game's analytics events and their parameters.

namespace qv {

struct AnalyticsKeys {
    static constexpr const char* Default = "default";

    struct Levels {
        static constexpr const char* LevelStart = "level_start";
        static constexpr const char* LevelFinish = "level_finish";
        static constexpr const char* LocationStart = "location_started";
        static constexpr const char* LocationFinish = "location_completed";

        struct Parameters {
            static constexpr const char* Level = "level_name";
            static constexpr const char* LocationId = "location_id";
            static constexpr const char* Number = "level_number";
            static constexpr const char* Count = "level_count";
            static constexpr const char* Loop = "level_loop";
            static constexpr const char* Type = "level_type";
            static constexpr const char* Diff = "level_diff";
            static constexpr const char* Random = "level_random";
            static constexpr const char* GameMode = "game_mode";
            static constexpr const char* Result = "result";
            static constexpr const char* Time = "time";
            static constexpr const char* Progress = "progress";
            static constexpr const char* Score = "score";
            static constexpr const char* FinishType = "finish_type";
        };
        struct Values {
            static constexpr const char* Win = "win";
            static constexpr const char* Lose = "lose";
            static constexpr const char* Leave = "leave";
            static constexpr const char* Reload = "restart";
        };
        struct GameMode {
            static constexpr const char* Classic = "classic";
        };
        struct LevelDifficulties {
            static constexpr const char* Easy = "easy";
            static constexpr const char* Normal = "normal";
            static constexpr const char* Hard = "hard";
        };
    };
    struct Ads {
        static constexpr const char* VideoAdsAvailable = "video_ads_available";
        static constexpr const char* VideoAdsStarted = "video_ads_started";
        static constexpr const char* VideoAdsWatch = "video_ads_watch";

        struct Parameters {
            static constexpr const char* AdType = "ad_type";
            static constexpr const char* Placement = "placement";
            static constexpr const char* Result = "result";
            static constexpr const char* Connection = "connection";
        };
        struct AdTryShowResult {
            static constexpr const char* Success = "success";
            static constexpr const char* NotAvailable = "not_available";
        };
        struct AdShowedResult {
            static constexpr const char* Watched = "watched";
            static constexpr const char* Canceled = "canceled";
            static constexpr const char* Clicked = "clicked";
            static constexpr const char* Start = "start";
        };
        struct Placement {
            static constexpr const char* SkipDailyMission = "skip_daily_mission";
        };
    };
};

} // namespace qv
