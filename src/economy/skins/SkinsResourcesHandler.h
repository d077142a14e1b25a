/*
 * Tracks one family's skins by passing values between the skin assets, the save data and
 * listeners. A skin's collecting calls AddResource: a value with progress only adds to the
 * gathered amount, while one without progress goes to AddSkin, which records ownership, clears
 * progress, marks the skin new and reports it. Skins ask the handler back through U::Instance()
 * whether they are owned or used, so both sides read the same save data. Initialize must run
 * first, because the other methods use `_saveData` without a check; PostInitialize then grants the
 * default skins and settles the used one.
 */
#pragma once
// A skin family: the plain singleton U that owns what the player has of its skins (owned skins,
// the used skin, new marks, gathered progress, the progress-skin target), keeps it in the
// family's save class and reports every unlock ("skin_unlock"). The skins themselves are
// SkinRewardSO<U> assets listed in the family's SkinsResourcesConfig (found by Prefix).
//
// A family derives from SkinsResourcesHandler<U> and supplies its save data (SaveDataImpl),
// its Prefix and how to write the save data now (SaveNow).

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "economy/currencies/CurrencyHandler.h"
#include "economy/skins/ISkinHandler.h"
#include "economy/skins/SkinRewardSO.h"
#include "economy/skins/SkinsResourcesConfig.h"
#include "economy/skins/SkinsResourcesSaveData.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"
#include "services/analytics/AnalyticsManager.h"

namespace qv {

template <typename U> class SkinsResourcesHandler : public ResourceHandler<U, SkinValue>, public ISkinHandler {
public:
    using Skin = SkinRewardSO<U>;
    // Reported as the unlock type when an added skin's value carries an empty one.
    static constexpr const char* DebugUnlockType = "debug";

    // Raised by Use while UsedSkin() still gives the old id, and only when the id really changes.
    engine::Event<> OnPreChangeUsedSkin;

    void Initialize() override {
        _config = ConfigLookup::Get<SkinsResourcesConfig>(Prefix());
        // Without the game scene's configurations (tools, tests of single parts) the family is
        // simply empty; with them a missing config is a content fault.
        if (!_config && ConfigLookup::HasProvider())
            engine::Log::Error(std::string("No SkinsResourcesConfig for the skin family \"") + Prefix() + "\"");
        _saveData = SaveDataImpl();
        // Keeps `_saveData` non-null from here on, which the rest of the class relies on.
        if (!_saveData) _saveData = &_unsaved;
        // The family's type is taken from the first available skin; it stays empty when there is
        // none or the entry is not a skin of this family.
        if (_config && !_config->AvailableSkins.empty())
            if (auto* first = dynamic_cast<Skin*>(_config->AvailableSkins.front().get())) _skinType = first->SkinType();
        ResourceHandler<U, SkinValue>::Initialize();
    }
    void PostInitialize() override { CheckDefaultPurchased(); }

    // Read-only views.
    const std::string& UsedSkin() const { return _saveData->UsedSkin; }
    std::shared_ptr<Skin> DefaultSkin() const {
        if (!_config || _config->DefaultSkins.empty()) return nullptr;
        return std::dynamic_pointer_cast<Skin>(_config->DefaultSkins.front());
    }
    // Compares the saved id itself, so a saved id that is no longer listed gives false even though
    // UsedSkinTyped falls back to the default skin.
    bool IsUseDefaultSkin() const {
        auto skin = DefaultSkin();
        return skin && UsedSkin() == skin->Id();
    }
    // Each skin compares its id with the saved one through the singleton. When no available skin
    // matches, the default skin is returned, so the result's id may differ from UsedSkin(); the
    // result is null only when there is no usable default either.
    std::shared_ptr<Skin> UsedSkinTyped() const {
        if (_config)
            for (const auto& entry : _config->AvailableSkins)
                if (auto skin = std::dynamic_pointer_cast<Skin>(entry); skin && skin->IsUsed()) return skin;
        return DefaultSkin();
    }
    // Searches the available skins only: a default or progress skin missing from that list is not
    // found.
    std::shared_ptr<Skin> TypedSkinForId(const std::string& id) const { return Find(AvailableList(), id); }
    const std::shared_ptr<SkinsResourcesConfig>& Config() const { return _config; }
    SkinsResourcesSaveData& SaveData() const { return *_saveData; }
    // For tests and tools that build the family by hand: takes the config and runs the start-up check again.
    void SetConfig(std::shared_ptr<SkinsResourcesConfig> config) {
        // The check writes through `_saveData`, so Initialize must have run even when the config
        // is supplied by hand.
        _config = std::move(config);
        CheckDefaultPurchased();
    }

    // ISkinHandler.
    std::shared_ptr<ISkinReward> UsedSkinReward() const override { return UsedSkinTyped(); }
    const std::vector<std::string>& PurchasedSkins() const override { return _saveData->PurchasedSkins; }
    std::vector<std::shared_ptr<ISkinReward>> AvailableSkins() const override {
        std::vector<std::shared_ptr<ISkinReward>> out;
        for (const auto& entry : AvailableList())
            if (auto skin = std::dynamic_pointer_cast<Skin>(entry)) out.push_back(skin);
        return out;
    }
    std::vector<std::shared_ptr<ISkinReward>> NotPurchasedSkins() const override {
        std::vector<std::shared_ptr<ISkinReward>> out;
        for (const auto& entry : AvailableList())
            if (auto skin = std::dynamic_pointer_cast<Skin>(entry); skin && skin->CanCollect()) out.push_back(skin);
        return out;
    }
    const std::string& SkinType() const override { return _skinType; }
    // Marks that were cleared stay in the map as false, so the values must be read; a non-empty
    // map proves nothing.
    bool HasAnyNewSkin() const override {
        for (const auto& [id, value] : _saveData->IsNewSkins)
            if (value) return true;
        return false;
    }

    // Any non-zero progress only accumulates per skin and type: 20 added twice gives 40, with no
    // upper limit here. Ownership is not granted on this path; SkinRewardSO::TryCollect does that
    // once the progress is complete, by collecting a value without progress.
    void AddResource(SkinValue value) override {
        if (value.Progress.Value != 0) {
            auto& list = _saveData->ProgressSkins[value.SkinId];
            bool found = false;
            for (SkinProgressInfo& entry : list)
                if (entry.Type == value.Progress.Type) {
                    entry.Value += value.Progress.Value;
                    found = true;
                }
            if (!found) list.push_back(value.Progress);
            SaveNow();
            return;
        }
        AddSkin(value);
    }
    // Removes one copy of the id. A skin added again through CanAddExisted is listed more than
    // once and stays owned until each copy is removed, but its new mark and progress go at once.
    void RemoveResource(SkinValue value) override {
        auto& owned = _saveData->PurchasedSkins;
        auto it = std::find(owned.begin(), owned.end(), value.SkinId);
        if (it != owned.end()) owned.erase(it);
        if (auto mark = _saveData->IsNewSkins.find(value.SkinId); mark != _saveData->IsNewSkins.end()) {
            _saveData->IsNewSkins.erase(mark);
            OnChangeAnyNew.Invoke();
        }
        RemoveSkinFromProgress(value.SkinId);
        SaveNow();
    }
    // Dropping the progress of the current target also draws another target, so callers that have
    // just granted the skin must record ownership first.
    void RemoveSkinFromProgress(const std::string& id) override {
        _saveData->ProgressSkins.erase(id);
        if (_saveData->LastProgressRewardId == id) RefreshProgressSkin();
        SaveNow();
    }

    // Repairs the state at start-up. With nothing owned or no resolvable used skin it takes the
    // first-use path, and the first default skin gets used. Otherwise the saved id is replaced by
    // the resolved one: a saved id missing from the available skins becomes the default skin's id.
    void CheckDefaultPurchased() override {
        std::shared_ptr<Skin> used = UsedSkinTyped();
        bool firstUse = false;
        if (_saveData->PurchasedSkins.empty() || !used) {
            _saveData->UsedSkin.clear();
            firstUse = true;
        } else {
            _saveData->UsedSkin = used->Id();
        }
        // The default flag lives on the shared assets, so it is cleared before the current
        // config's defaults set it again.
        for (const auto& entry : AvailableList())
            if (auto skin = std::dynamic_pointer_cast<Skin>(entry)) skin->SetIsDefault(false);
        if (_config) {
            bool first = true;
            for (const auto& entry : _config->DefaultSkins) {
                auto skin = std::dynamic_pointer_cast<Skin>(entry);
                if (!skin) continue;
                skin->SetUnlockType("default");
                // Stores a false mark before collecting. SetNew never raises a stored false, so
                // the SetNew(true) in AddSkin cannot show a default skin as new.
                skin->SetIsNew(false);
                if (!HasResource(skin->Id())) skin->Collect();
                // Set after collecting, because AddSkin stops before the analytics event for a
                // skin already flagged as default.
                skin->SetIsDefault(true);
                if (firstUse && first) Use(skin->Id());
                first = false;
            }
        }
        _lastUsedSkin = used;
        SaveNow();
    }
    void UseDefault() override {
        if (!_config || _config->DefaultSkins.empty()) return;
        if (auto skin = std::dynamic_pointer_cast<Skin>(_config->DefaultSkins.front())) Use(skin->Id());
    }
    void ResetToDefault() override {
        if (auto skin = DefaultSkin()) Use(skin->Id());
    }
    // Emptying the owned list sends CheckDefaultPurchased down its first-use path, which collects
    // the defaults again and uses the first. New marks of other skins are kept.
    void ReturnSkinsToDefault() {
        _saveData->PurchasedSkins.clear();
        _saveData->ProgressSkins.clear();
        _saveData->UsedSkin.clear();
        CheckDefaultPurchased();
    }

    bool HasResource(const SkinValue& value) const override { return HasResource(value.SkinId); }
    bool HasResource(const std::string& skinId) const override {
        const auto& owned = _saveData->PurchasedSkins;
        return std::find(owned.begin(), owned.end(), skinId) != owned.end();
    }

    // Stores the id as given, without checking ownership. Choosing the skin already in use skips
    // the save and the pre-change event but still raises OnChangeUsedSkin, so listeners can count
    // on it after each call.
    void Use(const std::string& skinId) override {
        if (skinId != _saveData->UsedSkin) {
            OnPreChangeUsedSkin.Invoke();
            _saveData->UsedSkin = skinId;
            SaveNow();
        }
        std::shared_ptr<Skin> used = UsedSkinTyped();
        OnChangeUsedSkin.Invoke(used);
        _lastUsedSkin = used;
    }

    bool IsNew(const std::string& skinId) const override {
        auto it = _saveData->IsNewSkins.find(skinId);
        return it != _saveData->IsNewSkins.end() && it->second;
    }
    // A mark goes from absent to true to false and then stays: once false is stored, later calls
    // return without an event. A skin that was seen, removed and added again is new again only
    // because RemoveResource erases its mark.
    void SetNew(const std::string& skinId, bool value) override {
        auto it = _saveData->IsNewSkins.find(skinId);
        if (it != _saveData->IsNewSkins.end() && !it->second) return;
        _saveData->IsNewSkins[skinId] = value;
        OnChangeAnyNew.Invoke();
    }

    // Only the id and the progress type of `value` are read; with nothing gathered for that type a
    // default SkinProgressInfo comes back.
    SkinProgressInfo GetSkinProgressInfo(const SkinValue& value) const override {
        auto it = _saveData->ProgressSkins.find(value.SkinId);
        if (it != _saveData->ProgressSkins.end())
            for (const SkinProgressInfo& entry : it->second)
                if (entry.Type == value.Progress.Type) return entry;
        return {};
    }

    void UnlockRandom() override {
        std::vector<std::shared_ptr<ISkinReward>> locked = NotPurchasedSkins();
        if (locked.empty()) return;
        // The size is the upper bound, so this needs Range to exclude it: three locked skins must
        // give index 0, 1 or 2.
        locked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))]->Collect();
    }
    void UnlockAll() override {
        // Loops over a separate list built beforehand, so ownership changes made by Collect do not
        // disturb the iteration.
        for (const auto& skin : NotPurchasedSkins()) skin->Collect();
    }

    // Returns one line per problem, and empty text when these checks find nothing or there is no
    // config.
    std::string ValidateSkins() const override {
        std::string text;
        if (!_config) return text;
        std::vector<std::shared_ptr<Skin>> seen;
        for (std::size_t i = 0; i < _config->AvailableSkins.size(); ++i) {
            const auto& entry = _config->AvailableSkins[i];
            auto skin = std::dynamic_pointer_cast<Skin>(entry);
            if (!skin) {
                text += (entry ? entry->GetName() : std::string("null")) + " in index " + std::to_string(i) +
                        " in not SkinRewardSO\n";
                continue;
            }
            // Only the first skin of each id is kept in `seen`, so a third duplicate is reported
            // against the first, not the second.
            auto same = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s->Id() == skin->Id(); });
            if (same != seen.end())
                text += "Duplicate id: " + skin->Id() + " in '" + (*same)->Name() + "' and '" + skin->Name() + "'\n";
            else
                seen.push_back(skin);
        }
        for (const auto* list : {&_config->FirstPriorityProgressSkins, &_config->AvailableProgressSkins})
            for (const auto& entry : *list)
                if (auto skin = std::dynamic_pointer_cast<Skin>(entry);
                    skin && skin->GetSkinInfo(SkinGetType::PercentProgress).Value == 0)
                    text += "No setup progress info in progress skin " + skin->Name() + "\n";
        return text;
    }

    // The current target; an owned target counts as none, so a new one is drawn.
    std::shared_ptr<ISkinReward> GetProgressSkin() override {
        const std::string& last = _saveData->LastProgressRewardId;
        std::shared_ptr<Skin> found;
        if (!last.empty() && _config) {
            found = Find(_config->FirstPriorityProgressSkins, last);
            if (!found) found = Find(_config->AvailableProgressSkins, last);
        }
        // The saved target is kept between calls until it is owned or leaves both progress lists,
        // so asking repeatedly does not change it.
        if (found && !HasResource(found->Id())) return found;
        return RefreshProgressSkin();
    }
    std::shared_ptr<ISkinReward> SkinForId(const std::string& id) const override { return TypedSkinForId(id); }

    // Draws a random unowned progress skin and saves its id as the target. The previous target is
    // set aside to avoid an immediate repeat, and gathered progress is left untouched.
    std::shared_ptr<Skin> RefreshProgressSkin() {
        if (!_config) return nullptr;
        const std::string last = _saveData->LastProgressRewardId;
        std::shared_ptr<Skin> current;
        auto candidates = [&](const std::vector<std::shared_ptr<RewardSO>>& list) {
            std::vector<std::shared_ptr<Skin>> out;
            for (const auto& entry : list) {
                auto skin = std::dynamic_pointer_cast<Skin>(entry);
                if (!skin || HasResource(skin->Id())) continue;
                if (!last.empty() && skin->Id() == last)
                    current = skin;
                else
                    out.push_back(skin);
            }
            return out;
        };
        std::vector<std::shared_ptr<Skin>> a = candidates(_config->FirstPriorityProgressSkins);
        std::vector<std::shared_ptr<Skin>> b = candidates(_config->AvailableProgressSkins);
        // The previous target returns only when no other regular skin is left, and is then drawn
        // only if the first-priority list is empty too.
        if (current && b.empty()) b.push_back(current);
        // With first-priority {A} and others {B, C}, a previous target A leaves the first list
        // empty, so B or C is drawn; after B, the first list holds A again and A is drawn.
        const auto& from = a.empty() ? b : a;
        std::shared_ptr<Skin> pick;
        if (!from.empty()) pick = from[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
        // With every progress skin owned, an empty id is stored and null returned; GetProgressSkin
        // then tries a new draw on its next call.
        _saveData->LastProgressRewardId = pick ? pick->Id() : std::string();
        SaveNow();
        return pick;
    }

    // A family can override this to react to an unlock; AddSkin calls it before the analytics
    // event and OnAddNewSkin.
    virtual void SkinCollected(ISkinReward& skin) { skin.SkinCollected(); }

protected:
    // May return null, in which case `_unsaved` is used. The pointer is kept, not owned, so the
    // data must outlive the handler's use of it.
    virtual SkinsResourcesSaveData* SaveDataImpl() = 0;
    virtual const char* Prefix() const = 0;
    // Writes the family's save data now (ownership and the used skin must survive a crash).
    virtual void SaveNow() {}

private:
    const std::vector<std::shared_ptr<RewardSO>>& AvailableList() const {
        // Lets a reference be returned when there is no config, so callers can loop without a
        // check.
        static const std::vector<std::shared_ptr<RewardSO>> none;
        return _config ? _config->AvailableSkins : none;
    }
    // Null entries and skins of other families are skipped; among duplicate ids the first wins.
    static std::shared_ptr<Skin> Find(const std::vector<std::shared_ptr<RewardSO>>& list, const std::string& id) {
        for (const auto& entry : list)
            if (auto skin = std::dynamic_pointer_cast<Skin>(entry); skin && skin->Id() == id) return skin;
        return nullptr;
    }
    static std::string Lower(std::string text) {
        // Taking unsigned char matters: passing a negative char value to std::tolower is
        // undefined.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }

    void AddSkin(SkinValue value) {
        // A value made from an id carries no reward: the skin is looked up first.
        if (!value.Reward) {
            // The pointer stays valid after the local shared_ptr ends, because the config's list
            // still holds the asset.
            if (auto skin = Find(AvailableList(), value.SkinId))
                value.Reward = skin.get();
            else if (_config)
                if (auto skin = Find(_config->DefaultSkins, value.SkinId)) value.Reward = skin.get();
        }
        // An owned skin is ignored unless the value has CanAddExisted, which lists its id a second
        // time and repeats the steps below.
        if (!value.CanAddExisted && HasResource(value.SkinId)) return;
        _saveData->PurchasedSkins.push_back(value.SkinId);
        // Must follow the push above: RefreshProgressSkin skips owned skins. In the reverse order,
        // a skin that was the last candidate could be drawn again as the target just as it is
        // unlocked.
        RemoveSkinFromProgress(value.SkinId);
        SaveNow();
        if (value.Reward && value.Reward->IsDefault()) return;
        SetNew(value.SkinId, true);
        std::shared_ptr<Skin> skin = Find(AvailableList(), value.SkinId);
        // A skin outside the available list is owned and marked new by now, but is neither
        // reported nor announced.
        if (!skin) return;
        AnalyticsParameters parameters;
        parameters.Set("skin_type", Lower(skin->RewardType()));
        // Text() is a localisation term, so the reported name does not vary with the player's
        // language.
        parameters.Set("skin_name", Lower(value.Reward ? value.Reward->Text() : skin->Text()));
        parameters.Set("skin_rarity", skin->GetSkinRarity());
        parameters.Set("unlock_type", value.UnlockType.empty() ? std::string(DebugUnlockType) : value.UnlockType);
        SkinCollected(*skin);
        AnalyticsManager::Instance()->SendEvent("skin_unlock", parameters, AnalyticsType::CustomEvents);
        // Raised last, so subscribers already find the skin owned, its mark handled and its
        // progress gone.
        OnAddNewSkin.Invoke(skin);
    }

    std::shared_ptr<SkinsResourcesConfig> _config;
    // Null until Initialize; afterwards it points to the family's save data or to `_unsaved`.
    SkinsResourcesSaveData* _saveData = nullptr;
    std::shared_ptr<Skin> _lastUsedSkin;
    std::string _skinType;
    // Used when the save store has no save class of the family: the run still works, unsaved.
    class Unsaved : public SkinsResourcesSaveData {
    public:
        const char* OldKey() const override { return ""; }
    } _unsaved;
};

} // namespace qv
