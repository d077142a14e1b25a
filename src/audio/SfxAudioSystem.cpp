#include "audio/SfxAudioSystem.h"

#include "platform/reflect/TypeBuilder.h"
#include "save/QuorvalenSave.h"

namespace qv {

AudioSystemSaveData* SfxAudioSystem::SaveDataImpl() const {
    if (auto* data = QuorvalenSave::Instance()->GetData<SfxAudioSaveData>()) return data;
    engine::Log::Error(
        "SfxAudioSystem: the save store has no SfxAudioSaveData; the effects flag is not saved");
    return &_unsavedData;
}

struct SfxAudioSystemFields {
    static const engine::TypeRegistration registration;
};
const engine::TypeRegistration SfxAudioSystemFields::registration =
    engine::TypeBuilder<SfxAudioSystem, engine::Behaviour>().Field("_pool", &SfxAudioSystem::_pool);

} // namespace qv
