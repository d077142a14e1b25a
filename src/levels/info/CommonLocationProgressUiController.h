#pragma once
// The location progress strip: one marker per level of the current location between the
// current and the next location's pictures, scaled down when the location has more levels than
// fit, over a background stretched between the two pictures. The framework's strip and the
// game's simpler copy share this file.

#include <vector>

#include "core/singletons/DelayManager.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CommonLocationInfo;
class CommonLocationProgressUiElement;
class CommonLocationProgressUiElementBase;
class CommonLocationUiSideElement;
class CustomContentSizeFitter;
class LocationImageUiElement;
class LocationProgressUiElement;

// Below this the markers would vanish; a strip of very many levels keeps them readable.
inline constexpr float MinimumStripScale = 0.1f;

class CommonLocationProgressUiController : public engine::Behaviour, public IScreenComponent {
public:
    static constexpr float ScreenWidth = 1125;

    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override {}
    void OnDestroy() override;

    // Uniform scale of the strip's children for a location of count levels.
    static float StripScale(int count, int maxNormalElementsCount, float downScalePerElement);
    void RefreshBackground();

    const std::vector<engine::Ref<CommonLocationProgressUiElementBase>>& CreatedElements() const { return _createdElements; }
    CommonLocationUiSideElement* CurrentLocationImage() const { return _currentLocationImage.Get(); }
    CommonLocationUiSideElement* NextLocationImage() const { return _nextLocationImage.Get(); }

    // Content data.
    engine::Ref<CommonLocationUiSideElement> _currentLocationImageTemplate;
    engine::Ref<CommonLocationUiSideElement> _nextLocationImageTemplate;
    engine::Ref<CommonLocationProgressUiElementBase> _progressUiElementTemplate;
    engine::Ref<engine::RectTransform> _progressElementsRoot;
    engine::Ref<engine::RectTransform> _background;
    engine::Ref<CustomContentSizeFitter> _backgroundContentSizeFitter;
    int _maxNormalELementsCount = 0;
    float _downScalePerElement = 0;
    float _fitterAddPerElement = 0;
    float _additionalWidthBackground = 0;

private:
    static const engine::TypeRegistration reflection;

    std::vector<engine::Ref<CommonLocationProgressUiElementBase>> _createdElements;
    engine::Ref<CommonLocationUiSideElement> _currentLocationImage;
    engine::Ref<CommonLocationUiSideElement> _nextLocationImage;
    float _defaultContentSize = 0;
    bool _hasBackgroundContentFitter = false;
    engine::RoutineHandle _backgroundRoutine;
};

class LocationProgressUiController : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override {}
    void OnDestroy() override;
    void RefreshBackground();

    const std::vector<engine::Ref<LocationProgressUiElement>>& CreatedElements() const { return _createdElements; }

    // Content data.
    engine::Ref<LocationImageUiElement> _locationImageTemplate;
    engine::Ref<LocationImageUiElement> _currentLocationImageTemplate;
    engine::Ref<LocationProgressUiElement> _progressUiElementTemplate;
    engine::Ref<engine::RectTransform> _progressElementsRoot;
    engine::Ref<engine::RectTransform> _background;
    int _maxNormalELementsCount = 0;
    float _downScalePerElement = 0;
    float _additionalWidthBackground = 0;

private:
    static const engine::TypeRegistration reflection;

    std::vector<engine::Ref<LocationProgressUiElement>> _createdElements;
    engine::Ref<LocationImageUiElement> _currentLocationImage;
    engine::Ref<LocationImageUiElement> _nextLocationImage;
    engine::RoutineHandle _backgroundRoutine;
};

} // namespace qv
