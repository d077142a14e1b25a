#pragma once
// The texts asset the shop reads its captions from: the game container's, else the built-in
// defaults (a container without one, or tests without a container).

#include "core/state/GameContainer.h"
#include "core/text/TextsSettings.h"

namespace qv {

inline const TextsSettings& ShopTexts() {
    static const TextsSettings defaults;
    if (!GameContainer::HasInstance()) return defaults;
    GameContainer* container = GameContainer::Instance();
    const TextsSettings* texts = container ? container->GetTextsSettings() : nullptr;
    return texts ? *texts : defaults;
}

} // namespace qv
