/*
 * Forwards to the render server's settings, the single copy all accessors share.
 */
#include "platform/render/scene/LightmapSettings.h"

#include "platform/render/RenderServer.h"

namespace engine {

LightmapSettingsData& LightmapSettings::Data() { return RenderServer::Get().lightmapSettings; }

} // namespace engine
