#pragma once
// Keeps one marker per transform target of the current level's connector while its screen is shown.

#include "ui/markers/TransformWorldObjectConnectorUiElement.h"
#include "ui/markers/WorldObjectConnectorTransformTarget.h"
#include "ui/markers/WorldObjectConnectorUiControllerBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class TransformWorldObjectConnectorUiController
    : public WorldObjectConnectorUiControllerBase<WorldObjectConnectorTransformTarget, TransformWorldObjectConnectorUiElement> {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
