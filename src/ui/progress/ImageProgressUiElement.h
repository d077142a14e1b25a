#pragma once
// A progress element that fills an image: fill amount = progress.

#include "platform/engine/Object.h"
#include "ui/progress/ProgressUiElementBase.h"

namespace engine {
class Image;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ImageProgressUiElement : public ProgressUiElementBase {
public:
    void ApplyProgress(float progress) override;

    // Editor data.
    engine::Ref<engine::Image> _progressImage;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
