#pragma once
// The rate popup: a row of stars; the player picks some and confirms. Enough stars open the
// store page, fewer only remember the rating; closing reports a zero. Every show counts.

#include <memory>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "ui/SceneObjectsSwitcher.h"
#include "ui/animated/DynamicShowHideUiElementsSequence.h"
#include "ui/screens/PopupBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Transform;
} // namespace engine

namespace qv {

class RatePopupExt;
class RateStarUiElement;

class RatePopup : public PopupBase {
public:
    void Create() override;
    void Show() override;
    void Hide() override;
    void CloseButtonClicked() override;

    bool IsRated() const { return _isRated; }
    int CurrentRate() const { return _currentRate; }
    const std::vector<engine::Ref<RateStarUiElement>>& Stars() const { return _starUiElements; }

    // Editor data.
    std::shared_ptr<RateStarUiElement> _starTemplate;
    engine::Ref<engine::Transform> _starRoot;
    int _starsCount = 5;
    int _startSelectedStar = 0;
    int _minStarsCountToCompleteRate = 5;
    float _timeToShowNotRated = 0.3f;
    engine::Ref<engine::Button> _notRateButton;
    engine::Ref<engine::CanvasGroup> _notRatedCanvasGroup;
    SceneObjectsSwitcher _rateSwitcher;
    DynamicShowHideUiElementsSequence _starClickAnimation;
    engine::Ref<engine::Button> _rateButton;
    std::vector<std::shared_ptr<RatePopupExt>> _exts;

    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void SetIsRated(bool value);
    void ChooseStar(int index);
    void OnStarClicked(RateStarUiElement* star);
    void OnRateClicked();
    void OnNotRateClicked();
    void Unsubscribe();

    std::vector<engine::Ref<RateStarUiElement>> _starUiElements;
    engine::Ref<engine::Button> _listenedRate;
    engine::Ref<engine::Button> _listenedNotRate;
    bool _isRated = false;
    int _currentRate = 0;
    engine::Tween _showNotRatedTweener;
};

} // namespace qv
