/*
 * Resolves a layer's index and mask from its name at construction.
 */
#include "core/scene/LayerInfo.h"

#include "core/scene/LayerUtills.h"

namespace qv {

// Members initialize in declaration order, so _name is filled before both lookups read it.
LayerInfo::LayerInfo(std::string name)
    : _name(std::move(name)), _layer(LayerUtills::GetLayer(_name)), _layerMask(LayerUtills::GetLayerMask(_name)) {}

} // namespace qv
