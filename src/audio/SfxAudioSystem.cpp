#include "audio/SfxAudioSystem.h"

#include "core/content/ConfigCacheManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "save/QuorvalenSave.h"

namespace qv {

AudioSystemSaveData* SfxAudioSystem::SaveDataImpl() const {
    if (auto* data = QuorvalenSave::Instance()->GetData<SfxAudioSaveData>()) return data;
    engine::Log::Error(
        "SfxAudioSystem: the save store has no SfxAudioSaveData; the effects flag is not saved");
    return &_unsavedData;
}

namespace {
// Impacts play their sound through the config cache; the system is made on the first sound,
// so filling the cache never starts the audio (or the save store under it) early.
[[maybe_unused]] const bool linkedToImpacts = [] {
    ConfigCacheManager::SetSfxAudioSystemSource([] {
        return SfxAudioSystemLink([](const std::shared_ptr<AudioSystemUnit>& unit) {
            if (SfxAudioSystem* sfx = SfxAudioSystem::Instance()) sfx->Play(unit);
        });
    });
    return true;
}();
} // namespace

const engine::TypeRegistration SfxAudioSystem::reflection =
    engine::TypeBuilder<SfxAudioSystem, engine::Behaviour>().Field("_pool", &SfxAudioSystem::_pool);

} // namespace qv
