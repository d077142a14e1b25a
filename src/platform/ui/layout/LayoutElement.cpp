/*
 * Marks the parent too, because the climb from the element's own rect passes only through layout
 * groups and would miss a parent fitter.
 */
#include "platform/ui/layout/LayoutElement.h"

#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (!rectTransform()) return;
    if (auto* p = dynamic_cast<RectTransform*>(transform()->parent())) LayoutRebuilder::MarkLayoutForRebuild(p);
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

} // namespace engine
