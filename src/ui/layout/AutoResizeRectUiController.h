#pragma once
// Fits a rectangle to the safe area and to the part of the screen the advertising banner
// leaves free, by setting its anchors as fractions of the screen.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

struct BannerShowInfo;

enum class ResizeRectType { None = 0, Banner = 1, SafeArea = 2, All = -1 };

class AutoResizeRectUiController : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void Refresh();

    // Editor data, set in code by screens built without content files.
    void SetRectType(ResizeRectType type) { _rectType = type; }
    void SetResize(bool x, bool y) {
        _isResizeX = x;
        _isResizeY = y;
    }
    void SetOffsets(engine::Vector2 offsets, engine::Vector2 positionOffsets) {
        _offsets = offsets;
        _positionOffsets = positionOffsets;
    }

private:
    static const engine::TypeRegistration reflection;
    bool Has(ResizeRectType flag) const { return (static_cast<int>(_rectType) & static_cast<int>(flag)) != 0; }

    engine::Ref<engine::RectTransform> _rectTransform;
    ResizeRectType _rectType = ResizeRectType::All;
    bool _isResizeX = true;
    bool _isResizeY = true;
    engine::Vector2 _offsets{0};
    engine::Vector2 _positionOffsets{0};
    engine::Rect _defaultRect{};
    float _screenWidth = 0;
    float _screenHeight = 0;
    std::shared_ptr<BannerShowInfo> _bannerShowInfo;
    engine::Vector2 _screenSize{0};
    engine::SubscriptionToken _bannerSubscription = 0;
};

} // namespace qv
