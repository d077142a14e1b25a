#pragma once
// A reward asset: grants something when collected (and takes it back on UnCollect), scaled by
// a multiplier, and carries what a display needs: type, text, icon and the display element
// that shows it, with alternative elements and icons chosen by the element's tag.
//
// A new kind of reward derives from RewardSO (or from CustomizableRewardSO when it grants
// through a resource handler), implements the abstract members and registers itself for
// reflection with RewardSO as its base. Rewards are shared assets: whatever a caller sets on
// one (its multiplier, a list's pick) is seen by every user of that asset.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace engine {
class Sprite;
}

namespace qv {

class RewardUIElementBase;

// An alternative display element and icon of a reward, picked by the element's tag.
struct RewardUiInfo {
    std::shared_ptr<RewardUIElementBase> UIElement;
    std::shared_ptr<engine::Sprite> Sprite;
};

struct RewardUiElementTag {
    // The default tag: the reward's own element and icon.
    static constexpr const char* Empty = "";
};

class RewardSO : public engine::ScriptableObject {
public:
    // The display element template (the default one).
    virtual const std::shared_ptr<RewardUIElementBase>& UiElement() const { return _uiElement; }
    // Whether collecting would grant anything now.
    virtual bool CanCollect() const = 0;
    // Orders rewards from the best to the worst (ResourceUtils).
    virtual float RewardWeight() const = 0;
    // One of RewardTypes, a skin type or another kind's own name; displays find the currency
    // panel by it.
    virtual std::string RewardType() const = 0;
    virtual const std::shared_ptr<engine::Sprite>& Sprite() const { return _sprite; }
    virtual std::string Text() const = 0;
    virtual std::string Name() const { return Text(); }
    virtual std::string Id() const { return Text(); }
    virtual void Collect() = 0;
    virtual void UnCollect() = 0;
    // Puts the reward to use (a skin is put on); nothing for most kinds.
    virtual void Use() {}
    // Collects once at the given multiplier, then restores the previous one.
    virtual void CollectValue(double value);

    // The first additional info whose element has the tag; false for an empty tag or no match.
    bool TryGetUiInfo(const RewardUiInfo*& info, const std::string& tag) const;
    // The element of the tag's info, else the default element.
    const std::shared_ptr<RewardUIElementBase>& GetUiElement(const std::string& tag) const;
    // The icon of the tag's info when it has one, else the reward's icon.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& tag) const;

    double RewardMultiplier = 1;

    // Authored data.
    std::shared_ptr<engine::Sprite> _sprite;
    std::shared_ptr<RewardUIElementBase> _uiElement;
    std::vector<RewardUiInfo> _additionalUiInfos;
};

// Reward kinds by name.
struct RewardTypes {
    static constexpr const char* None = "None";
    static constexpr const char* CurrencyMain = "Main";
    static constexpr const char* Premium = "Premium";
    static constexpr const char* Skin = "Skin";
    static constexpr const char* Key = "Key";
    static constexpr const char* Chest = "Chest";
};

// Anything that states an amount (a currency reward's authored amount).
class IHasAmount {
public:
    virtual ~IHasAmount() = default;
    virtual double Amount() const = 0;
};

// A reward that grants through a resource handler H (a ResourceHandler<U, D>) the data D:
// an amount of a currency, a skin value. Collect adds DataForAdd to the handler, UnCollect
// removes it; without a handler both do nothing.
template <typename H, typename D> class CustomizableRewardSO : public RewardSO {
public:
    virtual H* Handler() const = 0;
    virtual D DataForAdd() const = 0;

    void Collect() override {
        if (H* handler = Handler()) handler->AddResource(DataForAdd());
    }
    void UnCollect() override {
        if (H* handler = Handler()) handler->RemoveResource(DataForAdd());
    }
};

} // namespace qv
