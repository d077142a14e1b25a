/*
 * Carries the state of one card as plain public fields, plus two events that run in opposite
 * directions. TryBuy raises the request and passes the model itself, so one handler can serve many
 * cards; InvokeSuccessUpgrade sends the answer back to whoever listens for it. Neither method
 * looks at price, level or state, so that decision belongs to the subscribers of TryBuyEvent.
 */
#pragma once
// What one card of the idle progression shows and how it is bought: made by the manager from
// the card's configuration, refreshed by every refresh of the manager, clicked through TryBuy.

#include <memory>
#include <string>

#include "economy/progression/IdleProgressionConfig.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class IdleProgressionUiModel {
public:
    IdleProgressionUiModel() = default;
    // A copy would be a second card identity with its own state and events. Deleting the copies
    // also leaves no move, so the pointer passed by TryBuyEvent keeps meaning the same model.
    IdleProgressionUiModel(const IdleProgressionUiModel&) = delete;
    IdleProgressionUiModel& operator=(const IdleProgressionUiModel&) = delete;

    engine::Event<IdleProgressionUiModel*> TryBuyEvent;
    engine::Event<> SuccessUpgradeEvent;

    void TryBuy() { TryBuyEvent.Invoke(this); }
    void InvokeSuccessUpgrade() { SuccessUpgradeEvent.Invoke(); }

    IdleProgressionType Type = IdleProgressionType::None;
    std::string Header;
    std::shared_ptr<engine::Sprite> Icon;
    std::shared_ptr<engine::Sprite> DisabledIcon;
    std::shared_ptr<engine::Sprite> BackgroundIcon;
    std::shared_ptr<engine::Sprite> DisabledBackgroundIcon;
    std::shared_ptr<SpendSettingsBase> SpendSettings;
    std::shared_ptr<SpendSettingsBase> SpendSettingsWithoutAdSpending;
    bool ShouldSimplifyPrice = true;
    bool ShouldSimplifyValue = true;
    engine::Ref<IdleProgressionUiElement> UiTemplate;
    engine::Ref<engine::ParticleSystem> UpgradeEffect;
    IdleProgressionCardState State = IdleProgressionCardState::None;
    std::string PriceText;
    std::string LevelTextFormat;
    std::string LevelTextValue;
    std::string ValueTextFormat;
    std::string ValueTextValue;
    float Value = 0;
    float Price = 0;
    int Level = 0;
    int Index = 0;
    bool CanUseAdOnNotEnoughCurrency = true;
    bool IsLockedByAd = false;
    engine::Ref<IdleProgressionUiElement> UiElement;
};

} // namespace qv
