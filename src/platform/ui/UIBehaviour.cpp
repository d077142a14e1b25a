/*
 * Gives UI components their transform as a RectTransform, or null when the object has a plain
 * Transform.
 */
#include "platform/ui/UIBehaviour.h"

#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

} // namespace engine
