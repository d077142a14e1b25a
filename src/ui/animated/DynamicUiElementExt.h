#pragma once
// Extensions of a dynamic element: before every play they randomise or offset values in the
// element's shared tween settings (punch parameters, move curves, move start and end values).

#include <memory>
#include <optional>
#include <vector>

#include "core/math/ranges/MinMaxFloat.h"
#include "core/math/ranges/MinMaxInt.h"
#include "core/math/ranges/MinMaxVector3.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/basics/Math.h"

namespace qv {

class DynamicUiElement;
class IUiAnimationTween;

class DynamicUiElementExt {
public:
    virtual ~DynamicUiElementExt() = default;
    virtual void Apply(DynamicUiElement& element) = 0;
};

// Acts on the element's tween at one index.
class IndexDynamicUiElementExt : public DynamicUiElementExt {
public:
    int _index = 0;
    void Apply(DynamicUiElement& element) override;
    virtual void SetupTween(IUiAnimationTween& tween) = 0;
};

class AnchorPunchDynamicUiElementExt : public DynamicUiElementExt {
public:
    MinMaxFloat _xDirection, _yDirection;
    MinMaxInt _vibrato;
    MinMaxFloat _elasticity;
    void Apply(DynamicUiElement& element) override;
};

class PositionPunchDynamicUiElementExt : public DynamicUiElementExt {
public:
    MinMaxFloat _xDirection, _yDirection, _zDirection;
    MinMaxInt _vibrato;
    MinMaxFloat _elasticity;
    void Apply(DynamicUiElement& element) override;
};

class MovingCurveDynamicUiElementExt : public DynamicUiElementExt {
public:
    std::vector<engine::AnimationCurve> _curves;
    void Apply(DynamicUiElement& element) override;
};

// The offset extensions add their offset to the value as it was before they first touched it,
// so repeated plays do not drift; a value written afresh by someone else becomes the new base.
class MoveOffsetDynamicExtBase : public IndexDynamicUiElementExt {
public:
    engine::Vector3 _offset{0};
    void SetupTween(IUiAnimationTween& tween) override;

protected:
    virtual engine::Vector3& Value(IUiAnimationTween& tween) = 0;

private:
    std::optional<engine::Vector3> _base;
    std::optional<engine::Vector3> _lastWritten;
};

class MoveOffsetStartDynamicExt : public MoveOffsetDynamicExtBase {
protected:
    engine::Vector3& Value(IUiAnimationTween& tween) override;
};

class MoveOffsetEndDynamicExt : public MoveOffsetDynamicExtBase {
protected:
    engine::Vector3& Value(IUiAnimationTween& tween) override;
};

class MoveRandomStartDynamicExt : public IndexDynamicUiElementExt {
public:
    MinMaxVector3 _startValue;
    void SetupTween(IUiAnimationTween& tween) override;
};

// `_startValue` is the range of the end value (the authored name is kept).
class MoveRandomEndDynamicExt : public IndexDynamicUiElementExt {
public:
    MinMaxVector3 _startValue;
    void SetupTween(IUiAnimationTween& tween) override;
};

} // namespace qv
