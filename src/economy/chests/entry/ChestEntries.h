#pragma once
// Where a player meets the chests in the pack: the menu's chest button opens the chest popup
// with its chests; the menu opens the chest room by itself after a level when the keys
// suffice; and each won level pays a key on the win screen.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "ui/IScreenComponent.h"
#include "ui/buttons/ShowPopupButton.h"

namespace engine {
class Text;
}

namespace qv {

class ChestReward;
class RewardSO;
class SpendSettingsBase;

// Opens the chest popup (the button's popup type) with the authored chests once its price is
// paid (a video in the pack; none when unset); the popup closes when they are done.
class ChestPopupMenuButton : public ShowPopupButton {
public:
    void Click() override;

    // Authored data.
    std::vector<std::shared_ptr<ChestReward>> _chestRewards;
    std::shared_ptr<SpendSettingsBase> _price;

protected:
    std::shared_ptr<ScreenBaseShowInfo> MakeShowData() override;

private:
    static const engine::TypeRegistration reflection;
};

// A part of the menu: each time the menu comes back after a level, the chest room is shown once
// no other popup is open, when the keys suffice.
class ChestRoomAfterLevelEntry : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override { Hide(); }

    // Authored data.
    std::string _chestRoomScreen = "ExampleChestRoomScreen";
    float _showDelay = 0.1f;
    // Seconds of waiting for other popups to close before the room gives up for this menu.
    float _maxWaitForPopups = 10;

private:
    static const engine::TypeRegistration reflection;
    engine::Routine ShowRoutine();

    int _shows = 0;
    engine::RoutineHandle _routine;
};

// A part of the win screen: each win pays the reward (a key) and shows its amount.
class LevelKeysReward : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override {}

    // Authored data.
    std::shared_ptr<RewardSO> _reward;
    engine::Ref<engine::Text> _text;
    std::string _textFormat = "+{0}";

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
