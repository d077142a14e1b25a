#pragma once
// Turns the enabled canvases into what the render driver draws after the 3D views: per
// sorting canvas its graphics' triangles in screen pixels, in draw order, cut into batches
// that share a texture, a clip rectangle and a stencil state. RectMask2D clips by rectangle;
// Mask writes its graphic into the stencil for its children and takes it out again after
// them. Tint and canvas-group alpha are applied here, so the driver only draws.

#include <vector>

#include "platform/render/RenderDriver.h"

namespace engine {

class UiServer;

// Replaces `out` with the canvases of the running UI server, in sorting order.
void BuildCanvasDraws(UiServer& server, std::vector<UiCanvasDraw>& out);

} // namespace engine
