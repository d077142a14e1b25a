#pragma once
// The pin bar of the pick-and-pins lock screen: one zone per pin on a 0..360 degree bar and an
// arrow at the pick's angle. While the arrow is in a closed pin's zone the pin fills (with the
// filling sound and a repeating haptic), outside it drains; a full pin opens.

#include <memory>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "services/haptics/LoopImpactInfo.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Image;
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class SimpleLockController;
class SoundSettings;
class TapticManager;
class TapticSettings;

// The visuals of one pin's zone.
struct ProgressBarZoneInfo {
    engine::Ref<engine::RectTransform> Zone;
    engine::Ref<engine::RectTransform> ZoneCompleted;
    engine::Ref<engine::Image> ProgressImage;
    engine::Ref<engine::Image> CompleteImage;
    engine::Ref<engine::Image> BackgroundImage;
};

class ProgressBarUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void Update() override;

    float ProgressBarRatio(float angle) const;
    void ChangeArrowPosition(float angle);
    bool IsFillingState() const { return _isFillingState; }
    void SetIsFillingState(bool value);
    void SetLoopImactInfo();
    const std::vector<ProgressBarZoneInfo>& ZoneInfos() const { return _zoneInfos; }
    bool IsActive() const { return _isActive; }

    // Editor data.
    engine::Ref<engine::RectTransform> arrowRootRect;
    engine::Ref<engine::RectTransform> _arrowTransform;
    std::shared_ptr<engine::RectTransform> _openingZoneTemplate;
    std::shared_ptr<engine::RectTransform> _openingZoneCompletedTemplate;
    std::shared_ptr<engine::Image> _progressOpenTemplate;
    std::shared_ptr<engine::Image> _completeOpenTemplate;
    std::shared_ptr<engine::Image> _backgroundProgressOpenTemplate;
    engine::Ref<engine::RectTransform> _backgroundBar;

    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void Setup();
    void CheckZones();
    void StopFeedback();
    void DestroyZones();

    float _step = 0;
    engine::Ref<SimpleLockController> _lockController;
    std::vector<ProgressBarZoneInfo> _zoneInfos;
    bool _isActive = false;
    bool _isFillingState = false;
    LoopImpactInfo _loopImpactInfo;
    engine::SubscriptionToken _angleToken = 0;
    std::shared_ptr<SoundSettings> _soundSettings;
    std::shared_ptr<TapticSettings> _tapticSettings;
};

} // namespace qv
