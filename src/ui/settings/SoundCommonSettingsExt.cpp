/*
 * Reads the sound effects system's switch on request and keeps no copy, so a missing system counts
 * as off.
 */
#include "ui/settings/SoundCommonSettingsExt.h"

#include "audio/SfxAudioSystem.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

bool SoundCommonSettingsExt::State() const {
    SfxAudioSystem* system = SfxAudioSystem::Instance();
    return system && system->IsAudioEnabled();
}

void SoundCommonSettingsExt::Action() {
    if (SfxAudioSystem* system = SfxAudioSystem::Instance()) system->SwitchAudioAvailability();
    // Raised after the switch, so listeners get the new value; it is raised without a system too,
    // with false.
    OnStateChanged.Invoke(State());
}

QV_REFLECT_TYPE(SoundCommonSettingsExt, CommonSettingsExtBase);

} // namespace qv
