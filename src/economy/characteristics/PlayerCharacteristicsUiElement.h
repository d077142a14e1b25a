#pragma once
// One characteristic drawn as three stacked fill bars: the current part, a gain and a loss.
// A preview that raises the value shows the gain bar past the current one; one that lowers it
// leaves the loss bar at the old fill with the other two at the new one.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Image;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CurrentPlayerCharacteristicsInfo;
class PlayerCharacteristicsConfigEntity;
class TextUniversal;

class PlayerCharacteristicsUiElement : public engine::Behaviour {
public:
    // Icon and name of the characteristic.
    void Setup(const std::shared_ptr<PlayerCharacteristicsConfigEntity>& config);
    // The bars from the live value; hidden while the shown value is 0.
    void Setup(const CurrentPlayerCharacteristicsInfo& info);

    bool IsActive() const { return _isActive; }
    const std::shared_ptr<PlayerCharacteristicsConfigEntity>& Config() const { return _config; }

    // Content data.
    engine::Ref<engine::Image> _icon;
    engine::Ref<TextUniversal> _name;
    engine::Ref<engine::Image> _currentProgress;
    engine::Ref<engine::Image> _addProgress;
    engine::Ref<engine::Image> _lessProgress;

private:
    static const engine::TypeRegistration reflection;
    bool _isActive = false;
    std::shared_ptr<PlayerCharacteristicsConfigEntity> _config;
};

} // namespace qv
