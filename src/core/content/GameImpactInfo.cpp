/*
 * Plays one event's haptic and sound if the call throttle lets it through, reaching all three
 * services through the config cache. The fields are also registered by name for reflection.
 */
#include "core/content/GameImpactInfo.h"

#include "audio/AudioSystemUnit.h"
#include "core/content/ConfigCacheManager.h"
#include "core/singletons/MulticallLockerManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/haptics/TapticManager.h"

namespace qv {

// A separate struct because the fields are private and the class names it as a friend.
struct GameImpactInfoReflection {
    static engine::TypeRegistration Register() {
        return engine::TypeBuilder<GameImpactInfo>()
            .Field("_taptic", &GameImpactInfo::_taptic)
            .Field("_sfxUnit", &GameImpactInfo::_sfxUnit)
            .Field("_multicall", &GameImpactInfo::_multicall);
    }
};
namespace {
[[maybe_unused]] const engine::TypeRegistration registration = GameImpactInfoReflection::Register();
}

GameImpactInfo::GameImpactInfo(ImpactFeedback taptic, std::shared_ptr<AudioSystemUnit> sfxUnit,
                               MulticallInfo multicall)
    : _taptic(taptic), _sfxUnit(std::move(sfxUnit)), _multicall(std::move(multicall)) {}

bool GameImpactInfo::Impact() const {
    const ConfigCacheManager* cache = ConfigCacheManager::Instance();
    qv::MulticallLockerManager* locker = cache ? cache->MulticallLockerManager() : nullptr;
    // The throttle is asked before either effect, so a refusal plays neither; a missing cache or
    // locker counts as a refusal.
    if (!locker || !locker->TryPlay(_multicall)) return false;
    if (qv::TapticManager* taptic = cache->TapticManager()) taptic->Impact(_taptic);
    cache->SfxAudioSystem()->Play(_sfxUnit);
    return true;
}

} // namespace qv
