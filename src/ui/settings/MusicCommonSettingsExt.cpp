/*
 * Reads the music system's switch on request and keeps no copy, so a missing system counts as off.
 */
#include "ui/settings/MusicCommonSettingsExt.h"

#include "audio/MusicAudioSystem.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

bool MusicCommonSettingsExt::State() const {
    MusicAudioSystem* system = MusicAudioSystem::Instance();
    return system && system->IsAudioEnabled();
}

void MusicCommonSettingsExt::Action() {
    if (MusicAudioSystem* system = MusicAudioSystem::Instance()) system->SwitchAudioAvailability();
    // Reads the state after the switch, so listeners get the new value; without a system they are
    // told false.
    OnStateChanged.Invoke(State());
}

QV_REFLECT_TYPE(MusicCommonSettingsExt, CommonSettingsExtBase);

} // namespace qv
