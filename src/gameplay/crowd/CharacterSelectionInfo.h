#pragma once
// Settings handed to a character's join effect.

namespace qv {

struct CharacterSelectionInfo {
    float EffectTime = 0;
};

} // namespace qv
