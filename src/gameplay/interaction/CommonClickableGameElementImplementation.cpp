/*
 * Gives click and drag their common base: the link back to the element, the layer of the object
 * and the completion event. Initialize has to run before CurrentLayerMask is used, since the mask
 * starts at 0, which matches no layer.
 */
#include "gameplay/interaction/CommonClickableGameElementImplementation.h"

#include "gameplay/interaction/CommonClickableGameElement.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void CommonClickableGameElementImplementation::Awake() { ClickableGameElement(); }

CommonClickableGameElement* CommonClickableGameElementImplementation::ClickableGameElement() {
    if (!_clickableGameElement) _clickableGameElement = gameObject()->GetComponent<CommonClickableGameElement>();
    return _clickableGameElement.Get();
}

void CommonClickableGameElementImplementation::Initialize() {
    // Read again on each Initialize, so a change of layer between presses is picked up. Layer 8
    // gives the mask 256.
    const int layer = gameObject()->layer();
    _currentLayer.emplace(engine::LayerMask::LayerToName(layer));
    // Taken from the index, so an element on a layer without a name can still be clicked.
    _currentLayerMask = layer >= 0 && layer < engine::LayerMask::Count ? (1 << layer) : 0;
}

// The derived class decides when to call this: a click on a matching release, a drag on each
// release.
void CommonClickableGameElementImplementation::Complete() { OnComplete.Invoke(); }

const engine::TypeRegistration CommonClickableGameElementImplementation::reflection =
    engine::TypeBuilder<CommonClickableGameElementImplementation, engine::Behaviour>()
        .Field("_rayDistance", &CommonClickableGameElementImplementation::_rayDistance)
        .Field("_clickableGameElement", &CommonClickableGameElementImplementation::_clickableGameElement);

} // namespace qv
