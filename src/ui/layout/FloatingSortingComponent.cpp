/*
 * Passes the sorting layer and order of a root canvas, with an offset added to the order, on to
 * other canvases and renderers. Create is only forwarded to the extensions. Initialize finds the
 * root canvas if none is set, builds one SortingData from it and hands that to each extension,
 * which writes it to its own target.
 */
#include "ui/layout/FloatingSortingComponent.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/render/renderers/SortingLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiServer.h"

namespace qv {

void CanvasFloatingSortingExt::ApplySorting(SortingData data) {
    if (!_targetCanvas) return;
    // The project's one layer table, in drawing order: the value is a position in it.
    const auto& layers = engine::SortingLayer::layers();
    // The canvas takes its layer by name, so the position is looked up in the table. A position
    // outside the table leaves the layer as it was, while the order is still applied.
    if (data.Layer >= 0 && data.Layer < static_cast<int>(layers.size()))
        _targetCanvas->sortingLayerName = layers[static_cast<size_t>(data.Layer)].name;
    _targetCanvas->sortingOrder = data.Order;
}

void RendererFloatingSortingExt::ApplySorting(SortingData data) {
    if (!_renderer) return;
    _renderer->sortingLayerID = data.Layer;
    _renderer->sortingOrder = data.Order;
}

void FloatingSortingComponent::SetRootCanvas(engine::Canvas* canvas) { _rootCanvas = canvas; }

void FloatingSortingComponent::Create() {
    for (const auto& ext : _exts)
        if (ext) ext->Create();
}

void FloatingSortingComponent::Initialize(const ScreenBaseShowInfo*) {
    if (!_rootCanvas) {
        // The search starts at the parent, so a canvas on this same object is not taken for the
        // root. A canvas once found is kept for later calls.
        engine::Transform* parent = transform()->parent();
        if (parent) _rootCanvas = parent->gameObject()->GetComponentInParent<engine::Canvas>(true);
    }
    if (!_rootCanvas) return;
    SortingData data;
    data.Layer = engine::UiServer::Get().SortingLayerValue(_rootCanvas->sortingLayerName);
    // Read from the root on each call, so a changed order is followed: a root order of 10 with an
    // offset of 2 gives 12.
    data.Order = _rootCanvas->sortingOrder + _offset;
    for (const auto& ext : _exts)
        if (ext) ext->ApplySorting(data);
}

QV_REFLECT_RECORD(SortingData).Field("Layer", &SortingData::Layer).Field("Order", &SortingData::Order);
QV_REFLECT_RECORD(FloatingSortingExt);
QV_REFLECT_TYPE(CanvasFloatingSortingExt, FloatingSortingExt)
    .Field("_targetCanvas", &CanvasFloatingSortingExt::_targetCanvas);
QV_REFLECT_TYPE(RendererFloatingSortingExt, FloatingSortingExt).Field("_renderer", &RendererFloatingSortingExt::_renderer);

const engine::TypeRegistration FloatingSortingComponent::reflection =
    engine::TypeBuilder<FloatingSortingComponent, engine::Behaviour>()
        .Field("_rootCanvas", &FloatingSortingComponent::_rootCanvas)
        .Field("_offset", &FloatingSortingComponent::_offset)
        .Field("_exts", &FloatingSortingComponent::_exts);

} // namespace qv
