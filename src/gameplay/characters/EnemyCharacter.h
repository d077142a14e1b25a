#pragma once
// An enemy: a character with a view cone that shows whether it is chasing, a landing effect
// for enemies dropped by the alarm, and a death sound throttled across all enemies.

#include <memory>

#include "gameplay/characters/CustomCharacter.h"

namespace qv {

class AudioSystemUnit;
class CustomEnemyVisionController;

class EnemyCharacter : public CustomCharacter {
public:
    void Initialize() override;
    void Dispose() override;
    void KillCurrentCharacter() override;

    // Spawns the landing effect on the ground below the enemy.
    void PlayLandingEffect();
    void SetMulticallInfo();

    CustomEnemyVisionController* GetCustomEnemyVisionController() const { return _customEnemyVisionController.Get(); }

    // Editor data.
    engine::Ref<CustomEnemyVisionController> _customEnemyVisionController;
    engine::Ref<EffectSpawner> _landingEffect;
    std::shared_ptr<AudioSystemUnit> _killSound;

private:
    static const engine::TypeRegistration reflection;
    MulticallInfo _characterDieMulticallInfo{"character_die", 0.05f};
};

} // namespace qv
