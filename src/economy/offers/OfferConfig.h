#pragma once
// Offers: configured popups (no ads, starter packs, special skins or packs, each sold through
// store buttons) shown at most once per interval while their conditions hold. OfferConfig is
// one offer; OffersManagerConfig lists them (looked up with an empty key).

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/basics/DateTime.h"
#include "platform/engine/runtime/Event.h"
#include "platform/reflect/ClassRef.h"

namespace qv {

class CommonConditionBase;

enum class OfferType : int {
    None = 0, NoAds = 1, Subscription = 2, StarterPack = 4, SpecialSkin1 = 8, SpecialSkin2 = 16, SpecialSkin3 = 32,
    SpecialSkin4 = 64, SpecialSkin5 = 128, SpecialPack1 = 256, SpecialPack2 = 512, SpecialPack3 = 1024, SpecialPack4 = 2048,
    SpecialPack5 = 4096
};

const char* OfferTypeName(OfferType type);

class OfferConfig : public engine::ScriptableObject {
public:
    // Raised after the offer's popup has been hidden.
    engine::Event<> OnRefresh;

    OfferType Type() const { return _type; }
    float Order() const { return _order; }
    const engine::ClassRef& PopupType() const { return _popupType; }
    // Every main condition holds (an empty list holds).
    bool IsMainConditionsSuccess() const;
    // The interval since the last remembered showing has passed and the conditions hold.
    bool CanShow() const;
    void RememberShowDate(engine::DateTime date);
    void InvokeRefresh() { OnRefresh.Invoke(); }

    // Authored data.
    OfferType _type = OfferType::None;
    float _order = 0;
    engine::ClassRef _popupType;
    std::vector<std::shared_ptr<CommonConditionBase>> _mainConditions;
    double _minutesBetweenShow = 1;
};

class OffersManagerConfig : public engine::ScriptableObject {
public:
    std::vector<std::shared_ptr<OfferConfig>> Offers;
};

} // namespace qv
