/*
 * Resolves the stored layer id to a name on each call, and registers the id for reflection.
 */
#include "core/scene/SortingLayerPicker.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/SortingLayer.h"

namespace qv {

std::string SortingLayerPicker::Name() const { return engine::SortingLayer::IDToName(id); }

QV_REFLECT_RECORD(SortingLayerPicker).Field("id", &SortingLayerPicker::id);

} // namespace qv
