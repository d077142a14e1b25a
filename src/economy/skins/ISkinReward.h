#pragma once
// A skin as every user of one sees it (the characters, the progress bar after a win, the shop):
// its look, its requirements and the progress gathered towards them, and what it asks of its
// family handler. One definition for every family.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/runtime/Event.h"

namespace engine {
class Sprite;
}

namespace qv {

class ISkinHandler;
class SkinInfo;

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

enum class SkinState { Locked = 0, Unlocked = 1, Used = 2 };

struct SkinTypes {
    static constexpr const char* Default = "default";
    static constexpr const char* Hairs = "hairs";
    static constexpr const char* Skins = "skins";
};

struct SkinRarity {
    static constexpr const char* Common = "common";
    static constexpr const char* Epic = "epic";
};

// A requirement (the amount needed) or gathered progress of one type.
struct SkinProgressInfo {
    SkinGetType Type = SkinGetType::MainCurrency;
    int Value = 0;
};

class ISkinReward;

// What a family handler is asked to add or remove: progress when Progress.Value is not 0,
// ownership otherwise.
struct SkinValue {
    std::string SkinId;
    SkinProgressInfo Progress;
    // The analytics label of the unlock.
    std::string UnlockType = "default";
    bool CanAddExisted = false;
    // Skin rewards are assets held by their family's configuration for the whole process.
    ISkinReward* Reward = nullptr;

    SkinValue() = default;
    explicit SkinValue(std::string skinId) : SkinId(std::move(skinId)) {}
    SkinValue(int value, SkinGetType type, std::string unlockType, bool canAddExisted)
        : Progress{type, value}, UnlockType(std::move(unlockType)), CanAddExisted(canAddExisted) {}
    explicit SkinValue(ISkinReward* reward);
};

class ISkinReward {
public:
    virtual ~ISkinReward() = default;

    // Raised when the skin's new mark is set through it.
    engine::Event<> OnNewChangedEvent;

    virtual std::string SkinType() const = 0;
    virtual std::string UnlockType() const = 0;
    virtual void SetUnlockType(const std::string& value) = 0;
    virtual bool IsNew() const = 0;
    virtual void SetIsNew(bool value) = 0;
    virtual std::string Id() const = 0;
    virtual std::string Name() const = 0;
    // The gathered percent progress.
    virtual int ProgressSkinValue() const { return GetSkinProgressInfo(SkinGetType::PercentProgress).Value; }
    virtual std::string Text() const = 0;
    virtual bool IsUsed() const = 0;
    virtual bool IsDefault() const = 0;
    virtual void SetIsDefault(bool value) = 0;
    virtual const std::shared_ptr<engine::Sprite>& Sprite() const = 0;
    virtual const std::shared_ptr<engine::Sprite>& InactiveSprite() const = 0;
    // The first requirement: how the skin is obtained and for how much.
    virtual SkinProgressInfo GetInfo() const = 0;
    virtual const std::vector<SkinProgressInfo>& SkinGetInfos() const = 0;
    virtual const qv::SkinInfo* SkinInfo() const = 0;
    virtual qv::SkinValue SkinValue() const = 0;
    virtual SkinState CurrentSkinState() const = 0;
    virtual ISkinHandler* SkinHandler() const = 0;
    // The gathered progress of that type (the empty record when there is none).
    virtual SkinProgressInfo GetSkinProgressInfo(SkinGetType type) const = 0;
    // The first requirement of that type (a requirement of 0 when there is none).
    virtual SkinProgressInfo GetSkinInfo(SkinGetType type) const = 0;
    // A type without a requirement counts as complete.
    virtual bool IsProgressCompleted(SkinGetType type) const {
        return GetSkinProgressInfo(type).Value >= GetSkinInfo(type).Value;
    }
    // Hands info (progress or ownership, with its unlock type) to the family for this skin;
    // with shouldCollectAfterComplete the skin is then owned once progress of that type is met.
    virtual void Collect(qv::SkinValue info, bool shouldCollectAfterComplete) = 0;
    virtual void Collect() = 0;
    virtual void UnCollect() = 0;
    virtual void ResetProgressSkin() = 0;
    virtual void Use() = 0;
    virtual void SkinCollected() = 0;
    // Percent progress after a win; never unlocks by itself.
    virtual void AddSkinProgressValue(int progress) = 0;
};

inline SkinValue::SkinValue(ISkinReward* reward) : Reward(reward) {
    if (reward) SkinId = reward->Id();
}

} // namespace qv
