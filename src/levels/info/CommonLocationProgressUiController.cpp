/*
 * Fills the location strip of a screen from the catalogue and sizes the background behind it.
 * Create makes the two end pictures once; each Show then adds missing markers, refreshes them,
 * scales the whole row and puts the next location's picture last. The background waits one frame,
 * because its width is read from the positions that layout gives the pictures. Both controllers
 * follow this path through the same helpers, and differ in the padding, in screen scaling and in
 * what happens when a picture is missing.
 */
#include "levels/info/CommonLocationProgressUiController.h"

#include <algorithm>

#include "core/scene/ScreenUtils.h"
#include "gameplay/conditions/ExistingService.h"
#include "levels/CommonLevelsManager.h"
#include "levels/catalogue/CommonLocationsSettings.h"
#include "levels/info/CommonLocationProgressUiElement.h"
#include "levels/info/CommonLocationUiSideElement.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/layout/CustomContentSizeFitter.h"

namespace qv {

namespace {

// Null while there is no levels manager; both Show methods then go on with null locations and a
// count of zero.
CommonLocationsSettings* Catalogue() {
    return (ExistingService<CommonLevelsManager>() ? ExistingService<CommonLevelsManager>()->CurrentLocationsSettings() : nullptr);
}

// Gives 0 for a missing element and for one whose transform is not a RectTransform, so callers
// that must tell a missing picture from one at 0 test the picture itself.
float AnchoredX(engine::Component* element) {
    auto* rect = element ? dynamic_cast<engine::RectTransform*>(element->transform()) : nullptr;
    return rect ? rect->anchoredPosition().x : 0.0f;
}

void SetWidth(engine::RectTransform* rect, float width) {
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

// Makes markers until there are count of them, switches on the first count and initialises
// them with the location's levels; the rest stay, switched off, for a longer location later.
template <typename Marker>
void RefreshMarkers(std::vector<engine::Ref<Marker>>& created, Marker* markerTemplate, engine::RectTransform* root,
                    CommonLocationInfo* location) {
    // Markers are reused between calls. A location of 5 levels makes 5, a later one of 3 switches
    // off indices 3 and 4, and one of 7 switches those on again and adds two. A null location
    // switches them all off.
    const int count = location ? location->LevelsCount() : 0;
    // Without a template or a root the loop ends at once, and the strip has only the markers made
    // earlier.
    while (static_cast<int>(created.size()) < count && markerTemplate && root)
        created.emplace_back(engine::Instantiate(markerTemplate, root, false));
    for (int i = 0; i < static_cast<int>(created.size()); ++i) {
        Marker* marker = created[i].Get();
        // A marker that no longer exists keeps its slot, so the ones after it still match their
        // level index.
        if (!marker) continue;
        marker->gameObject()->SetActive(i < count);
        if (i < count) marker->Initialize(location->LevelInfos[i], i);
    }
}

// Sets the scale of direct children only and replaces the old value, so repeated calls do not
// shrink the strip further.
void ScaleChildren(engine::RectTransform* root, float scale) {
    if (!root) return;
    for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->SetLocalScale(engine::Vector3(scale));
}

} // namespace

// Full size up to the normal count, then a fixed step less for each extra level, with a floor.
// With a normal count of 5 and a step of 0.1, 8 levels give 1 - 0.3 = 0.7; 20 levels would give
// -0.5 and are held at 0.1.
float CommonLocationProgressUiController::StripScale(int count, int maxNormalElementsCount, float downScalePerElement) {
    const int extra = count - maxNormalElementsCount;
    if (extra <= 0) return 1;
    return std::max(MinimumStripScale, 1 - downScalePerElement * static_cast<float>(extra));
}

void CommonLocationProgressUiController::Create() {
    _hasBackgroundContentFitter = static_cast<bool>(_backgroundContentSizeFitter);
    // The padding set in the content is kept as the base for every later Show, so the additions
    // for long locations do not pile up.
    if (_hasBackgroundContentFitter) _defaultContentSize = _backgroundContentSizeFitter->HorizontalPadding();
    // The end pictures go under the same root as the markers, so they are scaled with them. A
    // missing template leaves its picture empty, which the later steps check for.
    if (CommonLocationUiSideElement* side = _currentLocationImageTemplate.Get())
        _currentLocationImage = engine::Instantiate(side, _progressElementsRoot.Get(), false);
    if (CommonLocationUiSideElement* side = _nextLocationImageTemplate.Get())
        _nextLocationImage = engine::Instantiate(side, _progressElementsRoot.Get(), false);
}

void CommonLocationProgressUiController::Show() {
    CommonLocationsSettings* catalogue = Catalogue();
    // CurrentLocation only reads the progress, so showing the screen again does not move the
    // player on.
    CommonLocationInfo* current = catalogue ? catalogue->CurrentLocation() : nullptr;
    CommonLocationInfo* next = catalogue ? catalogue->NextLocation() : nullptr;
    if (!current) engine::Log::Warning("CommonLocationProgressUiController: no current location to show");
    RefreshMarkers(_createdElements, _progressUiElementTemplate.Get(), _progressElementsRoot.Get(), current);

    const int count = current ? current->LevelsCount() : 0;
    const int extra = count - _maxNormalELementsCount;
    const float scale = StripScale(count, _maxNormalELementsCount, _downScalePerElement);
    // Three levels over the normal count add three times _fitterAddPerElement to the base padding;
    // a location that fits puts the base back. The fitter is tested again because it may have gone
    // since Create.
    if (_hasBackgroundContentFitter && _backgroundContentSizeFitter)
        _backgroundContentSizeFitter->SetHorizontalPadding(_defaultContentSize + (extra > 0 ? _fitterAddPerElement * extra : 0));
    // Comes after the markers are made, so that new ones are scaled too.
    ScaleChildren(_progressElementsRoot.Get(), scale);

    if (CommonLocationUiSideElement* side = _currentLocationImage.Get()) side->Initialize(current);
    if (CommonLocationUiSideElement* side = _nextLocationImage.Get()) {
        side->Initialize(next);
        // Markers added in this call were appended after the picture made in Create, so it has to
        // be moved behind them again.
        side->transform()->SetAsLastSibling();
    }

    // A refresh still waiting from an earlier Show is dropped, leaving one pending at most.
    if (!_backgroundRoutine.IsEmpty()) _backgroundRoutine.Stop();
    engine::Ref<CommonLocationProgressUiController> self(this);
    _backgroundRoutine = DelayManager::Instance()->ExecuteInOneFrame([self] {
        // The reference is tested because the controller can be destroyed before the frame is
        // over.
        if (self) self->RefreshBackground();
    });
    if (engine::RectTransform* root = _progressElementsRoot.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

// The distance between the pictures is multiplied by the screen width over 1125, then the fixed
// addition is applied. On a screen 2250 wide, pictures at 100 and 900 give 2 * 800 = 1600 plus the
// addition. With both pictures missing only the addition is left.
void CommonLocationProgressUiController::RefreshBackground() {
    const float w = static_cast<float>(ScreenUtils::ScreenSize().x);
    CommonLocationUiSideElement* currentSide = _currentLocationImage.Get();
    CommonLocationUiSideElement* nextSide = _nextLocationImage.Get();
    float nx = AnchoredX(nextSide);
    float cx = AnchoredX(currentSide);
    // A missing end mirrors the other one about the middle of the screen.
    if (!nextSide && currentSide) nx = w - cx;
    if (nextSide && !currentSide) cx = w - nx;
    SetWidth(_background.Get(), w / ScreenWidth * (nx - cx) + _additionalWidthBackground);
}

void CommonLocationProgressUiController::OnDestroy() {
    if (!_backgroundRoutine.IsEmpty()) _backgroundRoutine.Stop();
    engine::Behaviour::OnDestroy();
}

// Unlike the other controller, a missing template is logged as an error here, and the strip
// carries on without that picture.
void LocationProgressUiController::Create() {
    engine::RectTransform* root = _progressElementsRoot.Get();
    if (LocationImageUiElement* image = _currentLocationImageTemplate.Get())
        _currentLocationImage = engine::Instantiate(image, root, false);
    else
        engine::Log::Error("LocationProgressUiController: no current location image template");
    if (LocationImageUiElement* image = _locationImageTemplate.Get())
        _nextLocationImage = engine::Instantiate(image, root, false);
    else
        engine::Log::Error("LocationProgressUiController: no location image template");
}

void LocationProgressUiController::Show() {
    CommonLocationsSettings* catalogue = Catalogue();
    CommonLocationInfo* current = catalogue ? catalogue->CurrentLocation() : nullptr;
    CommonLocationInfo* next = catalogue ? catalogue->NextLocation() : nullptr;
    if (!current) engine::Log::Warning("LocationProgressUiController: no current location to show");
    RefreshMarkers(_createdElements, _progressUiElementTemplate.Get(), _progressElementsRoot.Get(), current);

    const int count = current ? current->LevelsCount() : 0;
    // Shares the scale rule of the other controller, but has no content fitter to widen.
    ScaleChildren(_progressElementsRoot.Get(),
                  CommonLocationProgressUiController::StripScale(count, _maxNormalELementsCount, _downScalePerElement));
    // The current picture keeps its template's artwork.
    if (LocationImageUiElement* image = _nextLocationImage.Get()) {
        image->Initialize(next);
        // Keeps the next picture after markers appended by this call.
        image->transform()->SetAsLastSibling();
    }

    if (!_backgroundRoutine.IsEmpty()) _backgroundRoutine.Stop();
    engine::Ref<LocationProgressUiController> self(this);
    _backgroundRoutine = DelayManager::Instance()->ExecuteInOneFrame([self] {
        if (self) self->RefreshBackground();
    });
    if (engine::RectTransform* root = _progressElementsRoot.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

// The plain distance between the pictures plus the addition, with no screen scaling: 40 and 640
// with an addition of 30 give 630. A missing picture counts as position 0 and is not mirrored.
void LocationProgressUiController::RefreshBackground() {
    SetWidth(_background.Get(), AnchoredX(_nextLocationImage.Get()) - AnchoredX(_currentLocationImage.Get()) +
                                    _additionalWidthBackground);
}

void LocationProgressUiController::OnDestroy() {
    if (!_backgroundRoutine.IsEmpty()) _backgroundRoutine.Stop();
    engine::Behaviour::OnDestroy();
}

// Lists the content fields only; the created objects, the base padding and the pending routine are
// runtime state built by Create and Show. The strings repeat the member spelling exactly, odd
// capitals included.
const engine::TypeRegistration CommonLocationProgressUiController::reflection =
    engine::TypeBuilder<CommonLocationProgressUiController, engine::Behaviour>()
        .Field("_currentLocationImageTemplate", &CommonLocationProgressUiController::_currentLocationImageTemplate)
        .Field("_nextLocationImageTemplate", &CommonLocationProgressUiController::_nextLocationImageTemplate)
        .Field("_progressUiElementTemplate", &CommonLocationProgressUiController::_progressUiElementTemplate)
        .Field("_progressElementsRoot", &CommonLocationProgressUiController::_progressElementsRoot)
        .Field("_background", &CommonLocationProgressUiController::_background)
        .Field("_backgroundContentSizeFitter", &CommonLocationProgressUiController::_backgroundContentSizeFitter)
        .Field("_maxNormalELementsCount", &CommonLocationProgressUiController::_maxNormalELementsCount)
        .Field("_downScalePerElement", &CommonLocationProgressUiController::_downScalePerElement)
        .Field("_fitterAddPerElement", &CommonLocationProgressUiController::_fitterAddPerElement)
        .Field("_additionalWidthBackground", &CommonLocationProgressUiController::_additionalWidthBackground);

const engine::TypeRegistration LocationProgressUiController::reflection =
    engine::TypeBuilder<LocationProgressUiController, engine::Behaviour>()
        .Field("_locationImageTemplate", &LocationProgressUiController::_locationImageTemplate)
        .Field("_currentLocationImageTemplate", &LocationProgressUiController::_currentLocationImageTemplate)
        .Field("_progressUiElementTemplate", &LocationProgressUiController::_progressUiElementTemplate)
        .Field("_progressElementsRoot", &LocationProgressUiController::_progressElementsRoot)
        .Field("_background", &LocationProgressUiController::_background)
        .Field("_maxNormalELementsCount", &LocationProgressUiController::_maxNormalELementsCount)
        .Field("_downScalePerElement", &LocationProgressUiController::_downScalePerElement)
        .Field("_additionalWidthBackground", &LocationProgressUiController::_additionalWidthBackground);

} // namespace qv
