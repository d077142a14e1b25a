/*
 * Health changes go through SetCurrentHealth, which stores the value and then raises the event.
 * The damage methods record the last damage first, because a listener may start the death inside
 * that event and read it.
 */
#include "gameplay/characters/HealthComponent.h"

#include "gameplay/effects/EffectSpawner.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void HealthComponent::Initialize() { SetCurrentHealth(_startHealth); }

void HealthComponent::SetCurrentHealth(float value) {
    _currentHealth = value;
    OnHealthChanged.Invoke(_currentHealth);
}

bool HealthComponent::TryDamage(const DamageInfo& info) {
    if (_currentHealth <= 0) return false;
    _lastDamageInfo = info;
    // The result is not clamped: 15 damage on 10 health stores and reports -5, which CharacterBase
    // takes as death.
    SetCurrentHealth(_currentHealth - info.Damage);
    return true;
}

void HealthComponent::Kill(const DamageInfo& info) {
    if (_currentHealth <= 0) return;
    _lastDamageInfo = info;
    _lastDamageInfo.Damage = _currentHealth;
    SetCurrentHealth(0);
}

void HealthComponent::ForceKill() {
    if (_currentHealth <= 0) return;
    _lastDamageInfo = DamageInfo{};
    _lastDamageInfo.Damage = _currentHealth;
    SetCurrentHealth(0);
}

const engine::TypeRegistration HealthComponent::reflection =
    engine::TypeBuilder<HealthComponent, engine::Behaviour>().Field("_startHealth", &HealthComponent::_startHealth);

} // namespace qv
