#pragma once
// A sprite (or a plain colour when there is none) drawn in a rect: stretched, nine-sliced,
// tiled or partly filled. It reports the sprite's size as its preferred layout size.

#include <memory>

#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/layout/LayoutInterfaces.h"
#include "platform/ui/graphics/SpriteMetrics.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1;
    float alphaHitTestMinimumThreshold = 0;

    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    void SetFillAmount(float value) { fillAmount = std::clamp(value, 0.f, 1.f); }
    float FillAmountClamped() const { return std::clamp(fillAmount, 0.f, 1.f); }
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite's pixel size (no change without a sprite).
    void SetNativeSize();
    // The drawn rect in local space: the rect, narrowed to the sprite's aspect when preserved,
    // and cut to the filled part for linear fills.
    Rect GetDrawingRect() const;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

    void PopulateMesh(UiMesh& mesh) const override;
    const Texture2D* mainTexture() const override;

private:
    void SimpleMesh(UiMesh& mesh, const Rect& r, const Rect& uv) const;
    void SlicedMesh(UiMesh& mesh, const Rect& r, const Rect& uv) const;
    void TiledMesh(UiMesh& mesh, const Rect& r, const Rect& uv) const;
    void RadialMesh(UiMesh& mesh, const Rect& r, const Rect& uv) const;
};

} // namespace engine
