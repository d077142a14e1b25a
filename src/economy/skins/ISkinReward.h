#pragma once
// A skin that can be granted, as far as the progress bar after a win reads it: its
// requirements and the progress gathered towards them.

namespace qv {

// How a skin is obtained; the type of a requirement or of gathered progress.
enum class SkinGetType {
    MainCurrency = 0,
    PremiumCurrency = 1,
    ChestRoom = 2,
    Days = 3,
    Level = 4,
    Ads = 5,
    PercentProgress = 6,
    None = 7,
    InApp = 8,
    FacebookFollow = 9,
    InstagramFollow = 10,
    TwitterFollow = 11,
};

struct SkinProgressInfo {
    SkinGetType Type = SkinGetType::None;
    int Value = 0;
};

class ISkinReward {
public:
    virtual ~ISkinReward() = default;
    // The gathered progress of that type (the empty record when there is none).
    virtual SkinProgressInfo GetSkinProgressInfo(SkinGetType type) const = 0;
    // The first requirement of that type (a requirement of 0 when there is none).
    virtual SkinProgressInfo GetSkinInfo(SkinGetType type) const = 0;
    virtual bool IsProgressCompleted(SkinGetType type) const {
        return GetSkinProgressInfo(type).Value >= GetSkinInfo(type).Value;
    }
};

} // namespace qv
