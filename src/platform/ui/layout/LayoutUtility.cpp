/*
 * Resolves a single layout size from all the elements on a rect's object. GetLayoutProperty does
 * the choosing with a getter passed in, and the size functions supply the getter for the axis: 0
 * for width, anything else for height. The elements come from LayoutRebuilder, so queries during a
 * rebuild use its cache.
 */
#include "platform/ui/layout/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/LayoutInterfaces.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    if (!rect || !rect->gameObject()) return 0;
    float value = defaultValue;
    int maxPriority = -1000000;
    LayoutComponents scratch;
    for (ILayoutElement* element : LayoutRebuilder::ComponentsOf(rect->gameObject(), scratch).elements) {
        const int priority = element->LayoutPriority();
        if (priority < maxPriority) continue;
        const float prop = property(*element);
        // Skipped before maxPriority is raised, so an element without an opinion does not hide
        // lower ones: -1 at priority 1 and 80 at priority 0 give 80.
        if (prop < 0) continue;
        if (priority > maxPriority) {
            // The first accepted value replaces the default even when it is smaller.
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

// Preferred size is never below the minimum: a minimum of 50 with a preferred 30 gives 50.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0),
                        GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0));
    return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

} // namespace engine
