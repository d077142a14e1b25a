#pragma once
// Keeps one cell of a scrolling list current: the one whose centre lies nearest the view's
// scroll position. Marks it focused as the view moves, optionally scales cells by their
// distance from the view, and after a drag ends glides the view so the current cell is centred.

#include <memory>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CustomScrollRect;
class IScrollChild;

class ScrollContentController : public engine::Behaviour, public IScreenComponent {
public:
    engine::Event<IScrollChild*> EventCurrentIndexChanged;

    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void FullRefresh();
    void RecalculateChildren();
    void RefreshScroll();
    void FocusOnIndex(int index);
    void RebuildLayouts();
    void StopFocus();

    int CurrentElementIndex() const { return _currentElementIndex; }
    void SetCurrentElementIndex(int value);
    int CustomDefaultFocusIndex = -1;
    const std::vector<IScrollChild*>& Children() const { return _children; }
    bool IsGliding() const { return (_focusRoutine && !_focusRoutine.IsDone()) || (_glideRoutine && !_glideRoutine.IsDone()); }
    bool HasFocusRoutine() const { return static_cast<bool>(_focusRoutine); }

    void BeginDragEventScroll();
    void EndDragEventScroll();
    void OnScrollValueChanged(engine::Vector2 position);

    void SetScroll(CustomScrollRect* scroll);
    void SetScaleDispersion(engine::AnimationCurve curve) {
        _shouldChangeScale = true;
        _scaleDispersion = std::move(curve);
    }
    void SetFocusSettings(float focusSpeed, float delayBeforeFocus, float maxVelocityForFocus) {
        _focusSpeed = focusSpeed;
        _delayBeforeFocus = delayBeforeFocus;
        _maxVelocityForFocus = maxVelocityForFocus;
    }

private:
    static const engine::TypeRegistration reflection;
    engine::Routine Focus();
    IScrollChild* ChildAt(int index) const;
    void Unsubscribe();

    engine::Ref<CustomScrollRect> _scroll;
    int _defaultFocusIndex = 0;
    float _focusSpeed = 1;
    float _delayBeforeFocus = 0;
    float _maxVelocityForFocus = 200;
    engine::Vector2 _focuserNormalizeBorders{0, 1};
    bool _shouldChangeScale = false;
    engine::AnimationCurve _scaleDispersion;
    int _currentElementIndex = -1;
    engine::RoutineHandle _focusRoutine;
    engine::RoutineHandle _glideRoutine;
    // Cells are components of this object's subtree; they are re-read at every full refresh,
    // and a destroyed cell is skipped through its component handle.
    std::vector<IScrollChild*> _children;
    std::vector<engine::Ref<engine::Component>> _childRefs;
    engine::Ref<CustomScrollRect> _subscribedScroll;
};

} // namespace qv
