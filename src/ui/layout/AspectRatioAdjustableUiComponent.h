#pragma once
// Applies per-aspect-ratio adjustments (such as a scale) once, when it is created: the first
// entry whose ratio matches the screen's within its accuracy.

#include <memory>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AspectRatioAdjustableImplementation {
public:
    virtual ~AspectRatioAdjustableImplementation() = default;
    virtual void Apply() {}
};

class ScaleAspectRatioAdjustableImpl : public AspectRatioAdjustableImplementation {
public:
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _scale{1};
    void Apply() override;
};

class AspectRatioAdjustableUiComponent : public engine::Behaviour {
public:
    struct AspectRatioSettings {
        float Accuracy = 0.1f;
        // Longer screen side over the shorter.
        float AspectRatio = 1;
        std::vector<std::shared_ptr<AspectRatioAdjustableImplementation>> Implementations;
    };

    void Awake() override;
    std::vector<AspectRatioSettings>& Settings() { return _settings; }

private:
    static const engine::TypeRegistration reflection;
    std::vector<AspectRatioSettings> _settings;
};

} // namespace qv
