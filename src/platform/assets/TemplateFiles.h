#pragma once
// Plain files that are templates (model files): their loader returns a Prefab, and they are
// found where a template is asked for (Resources::Load<GameObject>, instantiation).

#include <string>

#include "platform/assets/Resources.h"

namespace engine {

void RegisterTemplateFileLoader(const std::string& extension, FileLoader loader);

} // namespace engine
