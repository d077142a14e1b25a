/*
 * Keeps one shared list of enabled lights, which enabling extends and disabling or destruction
 * shrinks.
 */
#include "platform/render/scene/Light.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& List() {
    static std::vector<Light*> lights;
    return lights;
}
} // namespace

Light::~Light() { std::erase(List(), this); }

void Light::OnEnable() {
    // A light already listed keeps its place.
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

void Light::OnDisable() { std::erase(List(), this); }

const std::vector<Light*>& Light::ActiveLights() { return List(); }

} // namespace engine
