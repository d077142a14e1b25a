#pragma once
// The player's characteristics (speed, damage, health): each a clamped sum of keyed
// contributions with a preview offset, made from the characteristics configuration on first
// use. Every change of a characteristic is relayed as OnStatChangedEvent.

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "economy/characteristics/CurrentPlayerCharacteristicsInfo.h"
#include "economy/characteristics/PlayerCharacteristicsConfig.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class IPlayerCharacteristicsManager {
public:
    virtual ~IPlayerCharacteristicsManager() = default;
    engine::Event<CurrentPlayerCharacteristicsInfo*> OnStatChangedEvent;

    // The characteristics in the configuration's order.
    virtual std::vector<CurrentPlayerCharacteristicsInfo*> PlayerCharacteristics() const = 0;
    // Null for a type the configuration does not list.
    virtual CurrentPlayerCharacteristicsInfo* Characteristic(PlayerCharacteristicsType type) const = 0;
    virtual void SetPartCharacteristics(const PlayerCharacteristicsInfo& info) = 0;
    virtual void SetPartCharacteristics(const std::vector<PlayerCharacteristicsInfo>& infos) = 0;
    virtual void RemovePartCharacteristics(const std::string& key, PlayerCharacteristicsType type) = 0;
    virtual void AddTemporary(const PlayerCharacteristicsInfo& info) = 0;
    virtual void AddOneTemporary(const PlayerCharacteristicsInfo& info) = 0;
    virtual void AddListTemporary(const std::vector<PlayerCharacteristicsInfo>& infos) = 0;
    virtual void CleanTemporary(bool silent) = 0;
    virtual float ValueForType(PlayerCharacteristicsType type) const = 0;
};

class PlayerCharacteristicsManager : public Singleton<PlayerCharacteristicsManager>, public IPlayerCharacteristicsManager {
public:
    void Initialize() override;
    // Whether a manager handed out earlier is still the running one (a restart of the services
    // drops it); a manager of another kind is taken as live.
    static bool IsLive(const IPlayerCharacteristicsManager* manager);

    std::vector<CurrentPlayerCharacteristicsInfo*> PlayerCharacteristics() const override;
    CurrentPlayerCharacteristicsInfo* Characteristic(PlayerCharacteristicsType type) const override;
    void SetPartCharacteristics(const PlayerCharacteristicsInfo& info) override;
    void SetPartCharacteristics(const std::vector<PlayerCharacteristicsInfo>& infos) override;
    // Leaves the key in place at 0, so a later preview of the same key reads 0 for it.
    void RemovePartCharacteristics(const std::string& key, PlayerCharacteristicsType type) override;
    void AddTemporary(const PlayerCharacteristicsInfo& info) override;
    void AddOneTemporary(const PlayerCharacteristicsInfo& info) override;
    void AddListTemporary(const std::vector<PlayerCharacteristicsInfo>& infos) override;
    void CleanTemporary(bool silent) override;
    float ValueForType(PlayerCharacteristicsType type) const override;

    const std::shared_ptr<PlayerCharacteristicsConfig>& Config() const { return _config; }

private:
    // A type or key the configuration does not know is the caller's mistake: logged, nothing changes.
    CurrentPlayerCharacteristicsInfo* Required(PlayerCharacteristicsType type, const char* operation) const;

    std::shared_ptr<PlayerCharacteristicsConfig> _config;
    std::vector<std::unique_ptr<CurrentPlayerCharacteristicsInfo>> _playerCharacteristics;
};

} // namespace qv
