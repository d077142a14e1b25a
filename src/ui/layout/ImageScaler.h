#pragma once
// Sizes an image's rectangle to its sprite's aspect, by the width or the height of the
// rectangle (or, for the screen-size scaler, of the screen).

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Image;
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ImageScaler : public engine::UIBehaviour, public IScreenComponent {
public:
    enum class ScaleType { Width = 0, Height = 1 };

    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override {}
    void Hide() override {}
    virtual engine::Vector2 DefaultSize() const;
    void Refresh();

    void Setup(engine::Image* image, ScaleType type, engine::RectTransform* rect = nullptr);
    void Awake() override;
    void OnRectTransformDimensionsChange() override;

protected:
    static const engine::TypeRegistration reflection;
    engine::Ref<engine::Image> _image;
    ScaleType _scaleType = ScaleType::Width;
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _refreshing = false;
};

class ScreenSizeImageScaler : public ImageScaler {
public:
    engine::Vector2 DefaultSize() const override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
