#pragma once
// A character's weapons: the carried weapons it holds and its starting damage record. A weapon
// taken replaces the attack timing of the character's auto attack.

#include <memory>
#include <string>
#include <vector>

#include "gameplay/common/DamageInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CharacterBase;
class SoundSettings;
class TakableObstacle;
class WeaponBase;

class WeaponController : public engine::Behaviour {
public:
    virtual void Initialize();
    // Stops listening to the collision controller and the weapons. Safe to call again.
    virtual void Dispose();
    void OnValidate();

    void HideWeapons();
    void SwitchWeaponsAvailability(bool isAvailable);

    const DamageInfo& StartDamageInfo() const { return _startDamageInfo; }
    void SetStartDamageInfo(const DamageInfo& info) { _startDamageInfo = info; }
    const std::string& StartWeapon() const { return _startWeapon; }
    const std::vector<engine::Ref<WeaponBase>>& CurrentWeapons() const { return _currentWeapons; }

    // Editor data.
    DamageInfo _startDamageInfo;
    engine::Ref<CharacterBase> _character;
    std::string _startWeapon;

private:
    static const engine::TypeRegistration reflection;
    void OnTakeObstacle(TakableObstacle* obstacle);
    void OnTrowObstacle(TakableObstacle* obstacle);
    void OnWeaponTryDamage(CharacterBase* target, const DamageInfo& damage);
    void Unsubscribe();

    std::vector<engine::Ref<WeaponBase>> _currentWeapons;
    std::shared_ptr<SoundSettings> _soundSettings;
    engine::Ref<engine::Object> _subscribedCollision;
};

} // namespace qv
