#pragma once
// The screen part listing the player's characteristics: one stat view per characteristic,
// made once from a template under its root and redrawn on every change while shown. It runs
// only with show data that gives it a characteristics manager.

#include <map>

#include "economy/characteristics/PlayerCharacteristicsConfig.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CurrentPlayerCharacteristicsInfo;
class IPlayerCharacteristicsManager;
class PlayerCharacteristicsUiElement;

class IPlayerCharacteristicsScreenShowInfo {
public:
    virtual ~IPlayerCharacteristicsScreenShowInfo() = default;
    virtual IPlayerCharacteristicsManager* PlayerCharacteristicsManager() const = 0;
};

class PlayerCharacteristicsUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // Null before a view was made for the type.
    PlayerCharacteristicsUiElement* View(PlayerCharacteristicsType type) const;

    // Content data.
    engine::Ref<engine::Transform> _statsRoot;
    engine::Ref<PlayerCharacteristicsUiElement> _statUiTemplate;

private:
    static const engine::TypeRegistration reflection;
    void Refresh(CurrentPlayerCharacteristicsInfo* info);
    void Unsubscribe();

    std::map<PlayerCharacteristicsType, engine::Ref<PlayerCharacteristicsUiElement>> _created;
    IPlayerCharacteristicsManager* _manager = nullptr;
    IPlayerCharacteristicsManager* _subscribed = nullptr;
    engine::SubscriptionToken _token = 0;
};

} // namespace qv
