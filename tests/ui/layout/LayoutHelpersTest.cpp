// The layout and screen-fit helpers on a portrait and a landscape screen, with and without a
// safe-area inset and an advertising banner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Screen.h"
#include "platform/render/renderers/SortingLayer.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/SpriteMetrics.h"
#include "platform/ui/UiServer.h"
#include "services/ads/AdvertisementManager.h"
#include "ui/WidgetsFixture.h"
#include "ui/layout/AspectRatioAdjustableUiComponent.h"
#include "ui/layout/AutoResizeRectUiController.h"
#include "ui/layout/CustomContentSizeFitter.h"
#include "ui/layout/CustomGridLayoutGroup.h"
#include "ui/layout/FloatingSortingComponent.h"
#include "ui/layout/ImageScaler.h"
#include "ui/layout/InvertedMaskImage.h"

using namespace qv;
using engine::Rect;
using engine::Vector2;

namespace {

// One row per screen: the inputs first, then what the helpers must reach on it. The anchors are
// fractions of the whole screen, not of the safe area, so an inset shows as anchors away from 0
// and 1.
struct ScreenCase {
    std::string name;
    int width, height;
    // Given as x, y, width, height with y counted from the bottom: {0, 60, 1080, 1780} keeps 60 px
    // free below and 1920 - 60 - 1780 = 80 px above.
    Rect safeArea;     // the whole screen when it has no inset
    // In pixels; the banner stacks on top of the bottom inset instead of overlapping it.
    float bannerHeight;
    // Anchors of an All-fitted rect (min x, min y, max x, max y) with the banner shown and hidden.
    engine::Vector4 withBanner;
    engine::Vector4 withoutBanner;
    float aspectScale;       // which aspect entry matched
    Vector2 screenImageSize; // a 200 x 100 sprite fitted to the screen height
    float fittedHeight;      // 400 preferred + 5% of the screen height
};

// The position offset lifts the bottom edge and the size offset shortens the height measured from
// there. PortraitInset with its banner: bottom 60 + 192 + 10 = 262, height 1780 - 192 - 20 = 1568,
// top 262 + 1568 = 1830. LandscapeInset without a banner keeps the full 1080 height, so no offset
// applies and y stays 0 to 1, while x still runs from 90 to 90 + 2220 = 2310.
std::vector<ScreenCase> Screens() {
    // Offsets (0, -20) on the size and (0, 10) on the position apply where the fitted height
    // differs from the screen's.
    return {
        {"PortraitFull", 1080, 1920, {0, 0, 1080, 1920}, 192,
         {0, 202 / 1920.f, 1, 1910 / 1920.f}, {0, 0, 1, 1}, 3, {3840, 1920}, 496},
        {"PortraitInset", 1080, 1920, {0, 60, 1080, 1780}, 192,
         {0, 262 / 1920.f, 1, 1830 / 1920.f}, {0, 70 / 1920.f, 1, 1830 / 1920.f}, 3, {3840, 1920}, 496},
        {"LandscapeFull", 2400, 1080, {0, 0, 2400, 1080}, 150,
         {0, 160 / 1080.f, 1, 1070 / 1080.f}, {0, 0, 1, 1}, 5, {2160, 1080}, 454},
        {"LandscapeInset", 2400, 1080, {90, 0, 2220, 1080}, 150,
         {90 / 2400.f, 160 / 1080.f, 2310 / 2400.f, 1070 / 1080.f}, {90 / 2400.f, 0, 2310 / 2400.f, 1}, 5, {2160, 1080}, 454},
    };
}

class LayoutHelpersTest : public qvtest::WidgetsFixture {
protected:

    // An inactive UI object, so editor fields can be set before its creation hooks run.
    engine::RectTransform* MakeInactive(const char* name, engine::Transform* parent = nullptr) {
        auto* rt = MakeRect(name, parent);
        rt->gameObject()->SetActive(false);
        return rt;
    }

    // The tolerance is a fraction of the screen: 1e-5 of 1920 px is about 0.02 px. The text in
    // what tells apart the three banner steps, which share this check.
    void ExpectAnchors(engine::RectTransform* rt, engine::Vector4 expected, const std::string& what) {
        EXPECT_NEAR(rt->anchorMin().x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(rt->anchorMin().y, expected.y, 1e-5f) << what;
        EXPECT_NEAR(rt->anchorMax().x, expected.z, 1e-5f) << what;
        EXPECT_NEAR(rt->anchorMax().y, expected.w, 1e-5f) << what;
    }
};

} // namespace

TEST_F(LayoutHelpersTest, ScreenFitHelpersFollowScreenSafeAreaAndBanner) {
    // The rounds share one fixture, and the screen, safe area and banner are shared state, so each
    // round sets them first and removes its objects last.
    for (const ScreenCase& c : Screens()) {
        SCOPED_TRACE(c.name);
        SetScreen(c.width, c.height);
        engine::Screen::SetSafeArea(c.safeArea);
        // The banner must be down before the rect is created, because the first anchor check
        // expects the layout without one.
        AdvertisementManager::Instance()->SetBannerState(false, 0, CommonBannerHeightLocation::Bottom);

        // Safe area and banner.
        auto* fitted = MakeInactive("Fitted");
        auto* resize = fitted->gameObject()->AddComponent<AutoResizeRectUiController>();
        resize->SetRectType(ResizeRectType::All);
        resize->SetOffsets({0, -20}, {0, 10});
        // Activation is the first moment the controller can fit the rect, so the type and offsets
        // have to be in place by now. Added to an active object, it would start with its defaults.
        fitted->gameObject()->SetActive(true);
        ExpectAnchors(fitted, c.withoutBanner, "no banner at creation");
        // No frame or refresh follows: the anchors must already be right when SetBannerState
        // returns, so the controller has to react to the change itself.
        AdvertisementManager::Instance()->SetBannerState(true, c.bannerHeight, CommonBannerHeightLocation::Bottom);
        ExpectAnchors(fitted, c.withBanner, "banner shown");
        AdvertisementManager::Instance()->SetBannerState(false, 0, CommonBannerHeightLocation::Bottom);
        ExpectAnchors(fitted, c.withoutBanner, "banner hidden again");

        // Per-aspect adjustments: the first entry within its accuracy wins.
        auto* adjusted = MakeInactive("Adjusted");
        auto* aspect = adjusted->gameObject()->AddComponent<AspectRatioAdjustableUiComponent>();
        // The order of the entries is the point here. 2400 / 1080 = 2.222 is closer to 2.2 (off by
        // 0.022) than to 2.25 (off by 0.028), yet 2.25 stands earlier and wins with scale 5. The
        // entry 2.0, off by 0.222, is outside the accuracy and is passed over. The portrait screen
        // matches 1.78 because 1920 / 1080 = 1.778, so the ratio is the long side over the short
        // one.
        for (auto [ratio, scale] : {std::pair{2.0f, 2.0f}, {2.25f, 5.0f}, {2.2f, 4.0f}, {1.78f, 3.0f}}) {
            AspectRatioAdjustableUiComponent::AspectRatioSettings entry;
            entry.AspectRatio = ratio;
            auto impl = std::make_shared<ScaleAspectRatioAdjustableImpl>();
            impl->_transform = adjusted;
            impl->_scale = engine::Vector3(scale);
            entry.Implementations.push_back(impl);
            aspect->Settings().push_back(entry);
        }
        adjusted->gameObject()->SetActive(true);
        // Each entry carries a different scale, so the scale found on the object identifies the
        // entry that was applied.
        EXPECT_FLOAT_EQ(adjusted->localScale().x, c.aspectScale);

        // Screen-sized picture, by height.
        auto* picture = MakeInactive("Picture");
        auto* image = picture->gameObject()->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Create(nullptr, {0, 0, 200, 100});
        auto* scaler = picture->gameObject()->AddComponent<ScreenSizeImageScaler>();
        // By height, the picture takes the full screen height and the width follows the sprite's
        // 2:1 shape: 1920 high gives 3840 wide, 1080 high gives 2160. The width may well exceed
        // the screen.
        scaler->Setup(image, ImageScaler::ScaleType::Height);
        picture->gameObject()->SetActive(true);
        scaler->Create();
        EXPECT_NEAR(picture->sizeDelta().x, c.screenImageSize.x, 0.01f);
        EXPECT_NEAR(picture->sizeDelta().y, c.screenImageSize.y, 0.01f);

        // Padding as a share of the screen height, measured when the fitter is enabled.
        auto* source = MakeRect("Source");
        // The source has no graphic or text of its own; this element alone gives it a preferred
        // height for the fitter to read.
        source->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 400;
        auto* panel = MakeInactive("Panel");
        auto* fitter = panel->gameObject()->AddComponent<CustomContentSizeFitter>();
        fitter->SetSourceRect(source);
        fitter->SetVerticalFit(CustomContentSizeFitter::FitMode::PreferredSize);
        // The arguments are horizontal, then vertical. With the screen-sized type the vertical
        // padding below is a fraction, not pixels: 0.05 x 1920 = 96, so 400 + 96 = 496, and on the
        // landscape screen 400 + 54 = 454.
        fitter->SetPaddingTypes(CustomContentSizeFitter::PaddingType::Fixed, CustomContentSizeFitter::PaddingType::ScreenSize);
        fitter->SetVerticalPadding(0.05f);
        panel->gameObject()->SetActive(true);
        fitter->Refresh();
        EXPECT_NEAR(panel->rect().height, c.fittedHeight, 1e-3f);

        // Removed at once rather than at the end of a frame, so that helpers from this round do
        // not react to the next round's screen and banner changes.
        for (engine::RectTransform* rt : {fitted, adjusted, picture, source, panel}) engine::DestroyImmediate(rt->gameObject());
        // The safe area is static state and would otherwise carry over into tests that set only a
        // screen size.
        engine::Screen::ClearSafeArea();
    }
}

// Unlike the screen-sized variant, this scaler keeps the rect's own width and derives the height
// from the sprite: 300 x 100 / 200 = 150.
TEST_F(LayoutHelpersTest, ImageScalerByWidthAndASpritelessImage) {
    auto* rt = MakeInactive("Picture");
    rt->SetSizeDelta({300, 300});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    auto* scaler = rt->gameObject()->AddComponent<ImageScaler>();
    scaler->Setup(image, ImageScaler::ScaleType::Width);
    rt->gameObject()->SetActive(true);
    scaler->Create();
    EXPECT_EQ(rt->sizeDelta(), Vector2(300, 300)) << "no sprite: nothing to fit";
    image->sprite = engine::Sprite::Create(nullptr, {0, 0, 200, 100});
    // Create can be called again and measures afresh, which picks up the sprite that was missing
    // the first time.
    scaler->Create();
    EXPECT_EQ(rt->sizeDelta(), Vector2(300, 150));
}

TEST_F(LayoutHelpersTest, FloatingSortingTakesTheScreenCanvasOrderPlusOffset) {
    // The layer table is the project's; put it back however the test ends.
    struct RestoreLayers {
        // The copy is taken when restore is declared, before SetLayers replaces the table, and the
        // destructor writes it back even if the test leaves early.
        std::vector<engine::SortingLayer> saved = engine::SortingLayer::layers();
        ~RestoreLayers() { engine::SortingLayer::SetLayers(saved); }
    } restore;
    engine::SortingLayer::SetLayers({{0, "Default"}, {1, "Popups"}});
    auto* screen = MakeRect("Screen");
    auto* screenCanvas = screen->gameObject()->AddComponent<engine::Canvas>();
    // The floating component sits on the holder, which has no canvas, so it has to look up to this
    // ancestor. The expected order is 10 + 2 = 12, and the layer is copied by name without change.
    screenCanvas->sortingOrder = 10;
    screenCanvas->sortingLayerName = "Popups";
    auto* holder = MakeRect("Holder", screen);
    auto* nested = MakeRect("Nested", holder)->gameObject()->AddComponent<engine::Canvas>();
    // The nested canvas needs its own sorting for a written order and layer to count; otherwise it
    // would sort with its parent.
    nested->overrideSorting = true;
    auto* floating = holder->gameObject()->AddComponent<FloatingSortingComponent>();
    floating->SetOffset(2);
    auto ext = std::make_shared<CanvasFloatingSortingExt>();
    ext->_targetCanvas = nested;
    // The extension has to be registered before Create and Initialize, since the result is checked
    // right after them with no frame in between.
    floating->AddExt(ext);
    floating->Create();
    floating->Initialize(nullptr);
    EXPECT_EQ(nested->sortingOrder, 12);
    EXPECT_EQ(nested->sortingLayerName, "Popups");
}

TEST_F(LayoutHelpersTest, GridCentresItsIncompleteLastRow) {
    auto* grid = MakeRect("Grid");
    // Exactly three 100-wide columns fit, so full rows span the grid and centring cannot shift
    // them. A shift in x can therefore come only from an incomplete row.
    grid->SetSizeDelta({300, 300});
    auto* layout = grid->gameObject()->AddComponent<CustomGridLayoutGroup>();
    layout->cellSize = {100, 100};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    std::vector<engine::RectTransform*> cells;
    // Seven cells make rows of 3, 3 and 1. Creation order is sibling order, so cell 5 ends the
    // second row and cell 6 stands alone in the third.
    for (int i = 0; i < 7; ++i) cells.push_back(MakeRect(("Cell" + std::to_string(i)).c_str(), grid));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Cell centres relative to the grid's top-left corner.
    auto centre = [&](int i) {
        // The rect and the local positions are both measured from the grid's pivot with y up.
        // Subtracting the left edge, and taking y from the top edge, makes the numbers independent
        // of the pivot and lets y grow downwards.
        const engine::Rect r = grid->rect();
        const engine::Vector3 p = cells[static_cast<size_t>(i)]->localPosition();
        return Vector2(p.x - r.x, r.y + r.height - p.y);
    };
    EXPECT_NEAR(centre(0).x, 50, 1e-3f);
    EXPECT_NEAR(centre(5).x, 250, 1e-3f);
    EXPECT_NEAR(centre(5).y, 150, 1e-3f);
    // Plain left-to-right filling would put this cell at x = 50, under the first column.
    EXPECT_NEAR(centre(6).x, 150, 1e-3f) << "the lone seventh cell is centred";
    EXPECT_NEAR(centre(6).y, 250, 1e-3f);
}

TEST_F(LayoutHelpersTest, InvertedMaskLetsPressesThroughItsHole) {
    auto* root = MakeRect("Canvas");
    root->gameObject()->AddComponent<engine::Canvas>();
    root->gameObject()->AddComponent<engine::GraphicRaycaster>();
    auto* shade = MakeRect("Shade", root);
    shade->SetSizeDelta({600, 600});
    auto* image = shade->gameObject()->AddComponent<InvertedMaskImage>();
    auto* hole = MakeRect("Hole", root);
    hole->SetSizeDelta({100, 100});
    // The canvas must be laid out before the first raycast, because the test runs no frame that
    // would do it.
    engine::Canvas::ForceUpdateCanvases();
    // The middle of a 1080 x 1920 screen. The shade covers x from 240 to 840 and the hole x from
    // 490 to 590, so 540 is in the hole, 740 is on the shade only and 940 is past its edge.
    const Vector2 centre(540, 960);
    EXPECT_TRUE(image->Raycast(centre, nullptr)) << "no mask: the whole image";
    image->SetMaskTransform(hole);
    EXPECT_FALSE(image->Raycast(centre, nullptr));
    EXPECT_TRUE(image->Raycast(centre + Vector2(200, 0), nullptr));
    EXPECT_FALSE(image->Raycast(centre + Vector2(400, 0), nullptr)) << "outside the image";
    // Compares pointers: a second request must return the same copy, not create another material
    // on each call.
    EXPECT_EQ(image->MaterialForRendering(), image->MaterialForRendering()) << "one material copy";
    shade->gameObject()->SetActive(false);
    // The same point hit the shade a moment ago, so the miss comes from the object being inactive.
    EXPECT_FALSE(image->Raycast(centre + Vector2(200, 0), nullptr));
}
