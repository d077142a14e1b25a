/*
 * Runs the base click and then one kind of feedback per button class. ButtonBase::Click comes
 * first in each override, so it runs even when the feedback can't be given. The sound buttons pass
 * their unit to the shared instance of the music or effects system, and the reflection entries at
 * the end expose the one field each class takes its feedback from.
 */
#include "ui/buttons/FeedbackButtons.h"

#include "audio/AudioSystemUnit.h"
#include "audio/MusicAudioSystem.h"
#include "audio/SfxAudioSystem.h"
#include "core/content/ScriptableImpactInfo.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/haptics/TapticManager.h"

namespace qv {

void ImpactButton::Click() {
    ButtonBase::Click();
    _impact.Impact();
}

void ImpactScriptableButton::Click() {
    ButtonBase::Click();
    // An unset impact is skipped without a log, unlike an unset sound below.
    if (_impact) _impact->Impact();
}

void TapticButton::Click() {
    ButtonBase::Click();
    TapticManager::Instance()->Impact(impactFeedbackType);
}

void MusicSoundButton::Click() {
    ButtonBase::Click();
    // The base click has already run here, so a missing sound costs only the sound; the name in
    // the message tells which button lacks it.
    if (!_clickSound) {
        engine::Log::Error("MusicSoundButton: no click sound set on '" + GetName() + "'");
        return;
    }
    if (MusicAudioSystem* music = MusicAudioSystem::Instance()) music->Play(_clickSound);
}

void SfxSoundButton::Click() {
    ButtonBase::Click();
    if (!_clickSound) {
        engine::Log::Error("SfxSoundButton: no click sound set on '" + GetName() + "'");
        return;
    }
    // With no effects system present the click stays silent and nothing is logged.
    if (SfxAudioSystem* sfx = SfxAudioSystem::Instance()) sfx->Play(_clickSound);
}

const engine::TypeRegistration ImpactButton::reflection =
    engine::TypeBuilder<ImpactButton, ButtonBase>().Field("_impact", &ImpactButton::_impact);
const engine::TypeRegistration ImpactScriptableButton::reflection =
    engine::TypeBuilder<ImpactScriptableButton, ButtonBase>().Field("_impact", &ImpactScriptableButton::_impact);
const engine::TypeRegistration TapticButton::reflection =
    engine::TypeBuilder<TapticButton, ButtonBase>().Field("impactFeedbackType", &TapticButton::impactFeedbackType);
const engine::TypeRegistration MusicSoundButton::reflection =
    engine::TypeBuilder<MusicSoundButton, ButtonBase>().Field("_clickSound", &MusicSoundButton::_clickSound);
const engine::TypeRegistration SfxSoundButton::reflection =
    engine::TypeBuilder<SfxSoundButton, ButtonBase>().Field("_clickSound", &SfxSoundButton::_clickSound);

} // namespace qv
