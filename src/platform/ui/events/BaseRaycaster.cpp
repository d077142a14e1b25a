/*
 * Keeps the UI server's raycaster list matched to what is enabled, except after engine shutdown.
 */
#include "platform/ui/events/BaseRaycaster.h"

#include "platform/ui/UiServer.h"

namespace engine {

void BaseRaycaster::OnEnable() { UiServer::Get().RegisterRaycaster(this); }
void BaseRaycaster::OnDisable() {
    if (Engine::Exists()) UiServer::Get().UnregisterRaycaster(this);
}

} // namespace engine
