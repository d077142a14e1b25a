#pragma once
// Plain doors: one that opens on the first player-team contact, and a cage that also frees
// its captives, who walk to their point and then to the crowd, while the cage parts fall.

#include <vector>

#include "gameplay/triggers/OpenDoorTrigger.h"

namespace engine {
class Rigidbody;
}

namespace qv {

class CustomCharacter;

class OpenDoorNoLockTrigger : public OpenDoorTrigger {
public:
    bool CanOpen() const override { return true; }

private:
    static const engine::TypeRegistration reflection;
};

class FreeCharacters : public OpenDoorNoLockTrigger {
public:
    static constexpr float MinDistanceToCaptivePoint = 1.5f;

    void TryOpen(bool isSuccess) override;

    // Editor data.
    std::vector<engine::Ref<CustomCharacter>> _characters;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    float _maxSpeedToTarget = 1;

private:
    static const engine::TypeRegistration reflection;
    static void FreeCaptive(CustomCharacter* captive, float maxSpeed);
};

} // namespace qv
