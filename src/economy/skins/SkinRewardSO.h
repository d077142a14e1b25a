#pragma once
// A skin as a reward asset of its family U (the family handler): its authored id, name, type,
// rarity, weight, icons and requirements. Ownership, the used skin and gathered progress are
// the handler's; the skin asks it, and collecting adds the skin's value to it.
//
// A family's concrete skin derives from SkinRewardSOBase<U, SI>, which adds the look SI, and
// registers itself with RewardSO as its base and the fields of DefaultSkinReward.

#include <memory>
#include <string>
#include <vector>

#include "economy/rewards/RewardSO.h"
#include "economy/skins/ISkinHandler.h"
#include "economy/skins/ISkinReward.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

template <typename U> class SkinRewardSO : public CustomizableRewardSO<U, qv::SkinValue>, public ISkinReward {
public:
    // Authored data. _skin.SkinId is the skin's id; _skin.UnlockType is the current unlock type.
    qv::SkinValue _skin;
    // A localisation term.
    std::string _skinName;
    std::string _skinType = SkinTypes::Default;
    std::string _skinRarity = SkinRarity::Common;
    float _weight = 0;
    std::shared_ptr<engine::Sprite> _inactiveSprite;
    std::vector<SkinProgressInfo> _skinGetInfos{{SkinGetType::None, 0}};

    U* Handler() const override { return U::Instance(); }
    qv::SkinValue DataForAdd() const override {
        qv::SkinValue value(const_cast<SkinRewardSO*>(this));
        value.UnlockType = _skin.UnlockType.empty() ? std::string("default") : _skin.UnlockType;
        return value;
    }

    std::string Id() const override { return _skin.SkinId; }
    std::string Text() const override { return _skinName; }
    std::string Name() const override { return this->GetName(); }
    std::string RewardType() const override { return SkinType(); }
    std::string SkinType() const override { return _skinType; }
    virtual std::string GetSkinRarity() const { return _skinRarity; }
    float RewardWeight() const override { return _weight; }
    const std::shared_ptr<engine::Sprite>& Sprite() const override { return RewardSO::Sprite(); }
    const std::shared_ptr<engine::Sprite>& InactiveSprite() const override { return _inactiveSprite; }
    const std::vector<SkinProgressInfo>& SkinGetInfos() const override { return _skinGetInfos; }
    SkinProgressInfo GetInfo() const override { return _skinGetInfos.empty() ? SkinProgressInfo{} : _skinGetInfos.front(); }
    qv::SkinValue SkinValue() const override { return _skin; }
    std::string UnlockType() const override { return _skin.UnlockType; }
    void SetUnlockType(const std::string& value) override { _skin.UnlockType = value; }
    bool IsDefault() const override { return _isDefault; }
    void SetIsDefault(bool value) override { _isDefault = value; }

    bool CanCollect() const override {
        U* handler = Handler();
        return handler && !handler->HasResource(Id());
    }
    bool IsUsed() const override {
        U* handler = Handler();
        return handler && handler->UsedSkin() == Id();
    }

    SkinProgressInfo GetSkinInfo(SkinGetType type) const override {
        for (const SkinProgressInfo& info : _skinGetInfos)
            if (info.Type == type) return info;
        return {};
    }
    SkinProgressInfo GetSkinProgressInfo(SkinGetType type) const override {
        U* handler = Handler();
        if (!handler) return {};
        qv::SkinValue asked(Id());
        asked.Progress.Type = type;
        return handler->GetSkinProgressInfo(asked);
    }

    bool IsNew() const override {
        U* handler = Handler();
        return handler && handler->IsNew(Id());
    }
    void SetIsNew(bool value) override {
        if (U* handler = Handler()) handler->SetNew(Id(), value);
        OnNewChangedEvent.Invoke();
    }
    SkinState CurrentSkinState() const override {
        U* handler = Handler();
        if (!handler || !handler->HasResource(Id())) return SkinState::Locked;
        return handler->UsedSkin() == Id() ? SkinState::Used : SkinState::Unlocked;
    }
    ISkinHandler* SkinHandler() const override { return Handler(); }

    void Collect(qv::SkinValue info, bool shouldCollectAfterComplete) override {
        info.SkinId = Id();
        info.Reward = this;
        _skin.UnlockType = info.UnlockType;
        if (U* handler = Handler()) handler->AddResource(info);
        if (shouldCollectAfterComplete) TryCollect(info.Progress.Type);
    }
    void TryCollect(SkinGetType type) {
        if (IsProgressCompleted(type)) Collect();
    }
    void Collect() override { CustomizableRewardSO<U, qv::SkinValue>::Collect(); }
    void UnCollect() override { CustomizableRewardSO<U, qv::SkinValue>::UnCollect(); }
    void ResetProgressSkin() override {
        if (U* handler = Handler()) handler->RemoveSkinFromProgress(Id());
    }
    void Use() override {
        if (U* handler = Handler()) handler->Use(Id());
    }
    void SkinCollected() override {}
    void AddSkinProgressValue(int progress) override {
        Collect(qv::SkinValue(progress, SkinGetType::PercentProgress, "percent_progress", false), false);
    }

private:
    // Set at start-up by the family, for the process only.
    bool _isDefault = false;
};

// A skin reward with its look of type SI (a SkinInfo).
template <typename U, typename SI> class SkinRewardSOBase : public SkinRewardSO<U> {
public:
    const qv::SkinInfo* SkinInfo() const override { return _skinInfo.get(); }
    const std::shared_ptr<SI>& TypedSkinInfo() const { return _skinInfo; }

    // Authored data.
    std::shared_ptr<SI> _skinInfo = std::make_shared<SI>();
};

} // namespace qv
