/*
 * Fills the result screen after a lock attempt: one call picks the text, and a win goes on to the
 * particle and the sound. Text, particle and sound are each checked on their own, so a screen
 * without one of them still gives the rest.
 */
#include "gameplay/locks/screens/FinishLockScreen.h"

#include "audio/SfxAudioSystem.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/ui/text/Text.h"
#include "core/content/ConfigLookup.h"

namespace qv {

void FinishLockScreen::GameOver(bool isWin) {
    if (engine::Text* text = _finalText.Get()) text->SetText(isWin ? _winText : _loseText);
    // A loss ends here, which keeps the effects below for a win alone.
    if (!isWin) return;
    if (engine::ParticleSystem* particle = _winParticle.Get()) particle->Play();
    if (auto sounds = ConfigLookup::Get<SoundSettings>())
        if (sounds->OpenedLockSound()) SfxAudioSystem::Instance()->Play(sounds->OpenedLockSound());
}

const engine::TypeRegistration FinishLockScreen::reflection =
    engine::TypeBuilder<FinishLockScreen, ScreenBase>()
        .Field("_finalText", &FinishLockScreen::_finalText)
        .Field("_winText", &FinishLockScreen::_winText)
        .Field("_loseText", &FinishLockScreen::_loseText)
        .Field("_winParticle", &FinishLockScreen::_winParticle);

} // namespace qv
