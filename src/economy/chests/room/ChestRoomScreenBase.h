#pragma once
// The chest room's popup: a row of closed chests, the key marks (one per chest that may still
// be opened), the best reward's picture, the video offer for another set once a set is used up
// (with a late "no thanks"), and the plain continue after the last set. Entering spends the
// keys as the popup shows; the owner checks ChestRoomManager::CanShowScreen first (TryShow
// does both) and hears OnComplete when the player leaves.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/screens/OneShotEvent.h"
#include "ui/screens/PopupBase.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace qv {

class ChestRoomElementBase;
class DelayedShowUiElement;
class KeysRow;
class RewardSO;

class ChestRoomScreenBase : public PopupBase {
public:
    // Raised once when the player leaves the room; its subscribers are dropped then.
    OneShotEvent<> OnComplete;

    // Shows the room of that class when the keys suffice; null (nothing shown) otherwise.
    template <typename T> static T* TryShow() { return dynamic_cast<T*>(TryShowNamed(engine::SimpleTypeName<T>())); }
    static ChestRoomScreenBase* TryShowNamed(const std::string& screenName);

    void Create() override;
    void Show() override;
    void Hide() override;
    void InvokeHideCallback() override;
    void OnDestroy() override;

    // Whether this show entered a room (the keys were spent).
    bool IsRoomEntered() const { return _isRoomEntered; }
    const std::vector<engine::Ref<ChestRoomElementBase>>& Elements() const { return _chestRoomElements; }
    void CloseChestRoom();
    void RewardedKeysClick();

    // Authored data.
    engine::Ref<engine::Image> _bestRewardImage;
    bool _shouldSetNativeSizeOfBestImage = false;
    engine::Ref<engine::Button> _rewardedKeysButton;
    engine::Ref<engine::Button> _noThanksButton;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<DelayedShowUiElement> _noThanksShowUiElement;
    std::vector<engine::Ref<ChestRoomElementBase>> _chestRoomElements;
    SceneObjectsSwitcher _hasRewardContinueElementsSwitcher;
    SceneObjectsSwitcher _noRewardContinueElementsSwitcher;
    SceneObjectsSwitcher _canSpendKeysSwitcher;
    engine::Ref<engine::Text> _addKeysText;
    std::string _addKeysTextFormat = "+{0}";
    engine::Ref<KeysRow> _keys;
    bool _shouldHideAfterComplete = true;

private:
    static const engine::TypeRegistration reflection;
    void RefreshKeys(bool rebuild);
    void ElementButtonDown(ChestRoomElementBase* element);
    void ChestOpened(std::shared_ptr<RewardSO> reward);
    void SlotsAdded();
    void BaseSlotsIsOver();
    void AdditionalSlotsIsOver();
    void Unsubscribe();

    engine::Ref<ChestRoomElementBase> _lastPushedElement;
    bool _isRoomEntered = false;
    bool _completed = false;
    struct Subscription {
        engine::Ref<engine::Button> button;
        engine::SubscriptionToken token = 0;
    };
    std::vector<Subscription> _buttonTokens;
    std::vector<engine::SubscriptionToken> _managerTokens;
};

class ExampleChestRoomScreen : public ChestRoomScreenBase {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
