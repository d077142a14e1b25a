#pragma once
// The haptic and the sound the shop's parts play on a selection, an unlock or a flash.

#include <memory>

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "services/haptics/ImpactFeedback.h"
#include "services/haptics/TapticManager.h"

namespace qv::shop {

inline void PlaySound(const std::shared_ptr<AudioSystemUnit>& sound) {
    if (!sound) return;
    if (SfxAudioSystem* sfx = SfxAudioSystem::Instance()) sfx->Play(sound);
}

inline void Impact(ImpactFeedback feedback) {
    if (TapticManager* taptic = TapticManager::Instance()) taptic->Impact(feedback);
}

} // namespace qv::shop
