/*
 * Fits a rect to the usable part of the screen by turning a pixel rectangle into anchors. Awake
 * stores the screen size and the full-screen default, subscribes to banner changes if they matter,
 * then calls Refresh, which each banner change calls again. Refresh starts over from the safe area
 * or the default, so repeated calls don't pile up offsets.
 */
#include "ui/layout/AutoResizeRectUiController.h"

#include <cmath>

#include "core/scene/ScreenUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AdvertisementManager.h"
#include "ui/layout/SafeAreaManager.h"

namespace qv {

void AutoResizeRectUiController::Awake() {
    if (!_rectTransform) _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    _screenSize = ScreenUtils::ScreenSizeFloat();
    _screenWidth = _screenSize.x;
    _screenHeight = _screenSize.y;
    _defaultRect = engine::Rect{0, 0, _screenWidth, _screenHeight};
    if (Has(ResizeRectType::Banner)) {
        AdvertisementManager* ads = AdvertisementManager::Instance();
        _bannerShowInfo = ads->CurrentBannerInfo();
        // The subscription can outlive the object, so the handler holds a checked reference
        // instead of a bare this.
        engine::Ref<AutoResizeRectUiController> self(this);
        _bannerSubscription = ads->OnBannerStateChanged.Subscribe([self](const BannerShowInfo&) {
            if (self) self->Refresh();
        });
    }
    Refresh();
}

void AutoResizeRectUiController::OnDestroy() {
    // The manager may already be gone at shutdown, so its existence is checked before it is asked
    // for.
    if (_bannerSubscription && AdvertisementManager::HasInstance())
        AdvertisementManager::Instance()->OnBannerStateChanged.Unsubscribe(_bannerSubscription);
    _bannerSubscription = 0;
}

void AutoResizeRectUiController::Refresh() {
    // Both sizes are divisors below; written this way, the test also turns away NaN.
    if (!_rectTransform || !(_screenWidth > 0) || !(_screenHeight > 0)) return;
    engine::Rect r = Has(ResizeRectType::SafeArea) ? SafeAreaManager::Instance()->SafeArea() : _defaultRect;
    // Applied after the safe area, so the banner cuts into what that left.
    if (Has(ResizeRectType::Banner) && _bannerShowInfo && _bannerShowInfo->IsActive) r = _bannerShowInfo->ResizeRect(r, -1);
    // An axis that is not resized returns to full size, which also makes it skip its offsets
    // below.
    if (!_isResizeX) {
        r.x = 0;
        r.width = _screenWidth;
    }
    if (!_isResizeY) {
        r.y = 0;
        r.height = _screenHeight;
    }
    if (std::fabs(r.width - _defaultRect.width) > 0.001f) {
        r.width += _offsets.x;
        r.x += _positionOffsets.x;
    }
    // Offsets apply to an axis whose size really changed; the tolerance absorbs rounding. On a
    // screen 2000 high, a rect with y 100 and height 1800, a size offset of 20 and a position
    // offset of -10 becomes y 90 and height 1820, giving anchors of 0.045 and 0.955.
    if (std::fabs(r.height - _defaultRect.height) > 0.001f) {
        r.height += _offsets.y;
        r.y += _positionOffsets.y;
    }
    _rectTransform->SetAnchors({r.x / _screenWidth, r.y / _screenHeight},
                               {(r.x + r.width) / _screenWidth, (r.y + r.height) / _screenHeight});
}

QV_REFLECT_ENUM(ResizeRectType)
    .Value("None", ResizeRectType::None)
    .Value("Banner", ResizeRectType::Banner)
    .Value("SafeArea", ResizeRectType::SafeArea)
    .Value("All", ResizeRectType::All);

const engine::TypeRegistration AutoResizeRectUiController::reflection =
    engine::TypeBuilder<AutoResizeRectUiController, engine::Behaviour>()
        .Field("_rectTransform", &AutoResizeRectUiController::_rectTransform)
        .Field("_rectType", &AutoResizeRectUiController::_rectType)
        .Field("_isResizeX", &AutoResizeRectUiController::_isResizeX)
        .Field("_isResizeY", &AutoResizeRectUiController::_isResizeY)
        .Field("_offsets", &AutoResizeRectUiController::_offsets)
        .Field("_positionOffsets", &AutoResizeRectUiController::_positionOffsets);

} // namespace qv
