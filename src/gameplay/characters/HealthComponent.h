#pragma once
// A character's health points and the last damage that reached it. Damage to a character that
// is already at 0 or below is ignored, so the kill that the health event starts runs once.

#include "gameplay/common/DamageInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class HealthComponent : public engine::Behaviour {
public:
    engine::Event<float> OnHealthChanged;

    // Health = start health, then OnHealthChanged(start).
    virtual void Initialize();
    virtual void Dispose() {}

    // False (and nothing changes) when health is already at or below 0; otherwise stores the
    // damage, subtracts it, raises OnHealthChanged and returns true, also for the killing hit.
    bool TryDamage(const DamageInfo& info);
    // When alive: the last damage becomes info with its Damage set to the health left, health 0.
    void Kill(const DamageInfo& info);
    // When alive: the last damage is only the health left, health 0.
    void ForceKill();
    void SetLastDamageInfo(const DamageInfo& info) { _lastDamageInfo = info; }

    float StartHealth() const { return _startHealth; }
    void SetStartHealth(float value) { _startHealth = value; }
    float CurrentHealth() const { return _currentHealth; }
    // Stores and raises OnHealthChanged.
    void SetCurrentHealth(float value);
    const DamageInfo& LastDamageInfo() const { return _lastDamageInfo; }

    // Editor data.
    float _startHealth = 10;

private:
    static const engine::TypeRegistration reflection;
    float _currentHealth = 0;
    DamageInfo _lastDamageInfo;
};

} // namespace qv
