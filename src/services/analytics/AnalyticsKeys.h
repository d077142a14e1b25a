/*
 * Holds the fixed vocabulary for analytics as compile-time strings, grouped in nested structs that
 * serve only as scopes and need no instance. A group usually pairs event names with the parameter
 * names, and sometimes the values, that go with them. The text is what a service receives, so
 * changing a literal starts a new series in the reports, while renaming a constant changes nothing
 * outside the code. AnalyticsParameters matches names by exact text, so the names used together in
 * one event must differ from each other.
 */
#pragma once
// The names of the game's analytics events and their parameters. Some (the score, the finish
// types, the difficulties) are vocabulary that no event of the game carries yet.

namespace qv {

// These are plain C strings: compare them by content, not by pointer. When one is used as a
// parameter value, wrap it in std::string, because some standard libraries would otherwise turn
// the pointer into the bool alternative of AnalyticsValue.
struct AnalyticsKeys {
    static constexpr const char* Default = "default";

    struct Levels {
        static constexpr const char* LevelStart = "level_start";
        static constexpr const char* LevelFinish = "level_finish";
        // The location events end in "started" and "completed" while the level events end in
        // "start" and "finish", so one name cannot be derived from another by swapping the prefix.
        static constexpr const char* LocationStart = "location_started";
        static constexpr const char* LocationFinish = "location_completed";

        // Several constants differ from their text, such as Level, which is sent as "level_name",
        // beside Number, sent as "level_number". Setting both in one event keeps two entries;
        // setting either twice keeps one entry with the later value.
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
            // Ads::Parameters::Result has the same text. That causes no clash, since each event
            // carries its own parameter list.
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
            // The constant says Reload but the reported value is "restart"; search the reports for
            // the latter.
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
        struct LevelFinishTypes {
            // Same text as Values::Win, so only the parameter name tells which of the two lists a
            // reported "win" came from.
            static constexpr const char* Win = "win";
            static constexpr const char* DefaultLose = "default_lose";
            static constexpr const char* CameraLose = "camera_lose";
            static constexpr const char* ElectroLockLose = "electro_lock_lose";
            static constexpr const char* SimpleLockLose = "simple_lock_lose";
            static constexpr const char* FingerprintLockLose = "fingerprint_lock_lose";
        };
    };

    struct RateUs {
        static constexpr const char* RateUsEvent = "rate_us";
        struct Parameters {
            static constexpr const char* Reason = "show_reason";
            static constexpr const char* Result = "rate_result";
        };
        struct Values {
            static constexpr const char* CloseMark = "";
            static constexpr const char* IdleShow = "idle_show";
            static constexpr const char* IdleShowRepeat = "idle_show_repeat";
        };
    };

    // Ads uses two separate result lists: AdTryShowResult has the outcomes of an attempt to show,
    // and AdShowedResult has what happened to an ad once shown. Both kinds are plain text, so the
    // compiler will not notice a value taken from the wrong list.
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

    // Event name and parameter names sit side by side here, without a Parameters scope: SkinUnlock
    // is the event, the next four are its parameters, and UnlockSkinTypes lists values for
    // UnlockType.
    struct Skins {
        static constexpr const char* SkinUnlock = "skin_unlock";
        static constexpr const char* SkinType = "skin_type";
        static constexpr const char* SkinName = "skin_name";
        static constexpr const char* SkinRarity = "skin_rarity";
        static constexpr const char* UnlockType = "unlock_type";
        struct UnlockSkinTypes {
            static constexpr const char* Default = "default";
            static constexpr const char* RandomAds = "random_ads";
            static constexpr const char* SpecificAds = "specific_ads";
            static constexpr const char* RandomCurrency = "random_currency";
            static constexpr const char* SpecificCurrency = "specific_currency";
            static constexpr const char* PercentProgress = "percent_progress";
            static constexpr const char* ChestRoom = "chest_room";
            static constexpr const char* Chest = "chest";
            static constexpr const char* FacebookFollow = "facebook_follow";
            static constexpr const char* InstagramFollow = "instagram_follow";
            static constexpr const char* TwitterFollow = "twitter_follow";
        };
    };

    // A store purchase is reported as "payment_succeed". The name "purchase" is taken by AdRevenue
    // below, so the two must not be mixed up when reading reports.
    struct Purchase {
        static constexpr const char* EventName = "payment_succeed";
        // AnalyticsPurchaseInfo also carries a transaction id, payload, receipt and quantity, for
        // which there are no names here.
        struct Parameters {
            static constexpr const char* InappId = "inapp_id";
            static constexpr const char* Currency = "currency";
            static constexpr const char* Price = "price";
            static constexpr const char* InappType = "inapp_type";
        };
    };

    struct AdRevenue {
        static constexpr const char* EventName = "purchase";
        // These names are in camel case, unlike the underscored ones elsewhere. They match the
        // fields of AnalyticsAdRevenueInfo except MediationNetworkType, which has no name here.
        struct Parameters {
            static constexpr const char* AdUnitIdentifier = "adUnitIdentifier";
            static constexpr const char* Currency = "currency";
            static constexpr const char* NetworkName = "networkName";
            static constexpr const char* Value = "value";
            static constexpr const char* Location = "location";
            static constexpr const char* Placement = "placement";
        };
    };
};

// Capitalized "Default" differs from AnalyticsKeys::Default, which is "default"; an exact
// comparison treats them as two values.
struct FinishTypes {
    static constexpr const char* Default = "Default";
};

} // namespace qv
