/*
 * Each extension looks up its tween in the element, by index or as the first of a wanted type, and
 * overwrites fields in that tween's settings. The element builds its play from those settings
 * afterwards, so a written value stays until something replaces it. A missing tween, or one of
 * another kind, is passed over silently. The random extensions draw anew on every Apply, while the
 * offset ones carry state from play to play.
 */
#include "ui/animated/DynamicUiElementExt.h"

#include "core/math/collections/ListUtills.h"
#include "platform/engine/basics/Random.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/animated/DynamicUiElement.h"
#include "ui/tweens/movement/MoveUiTweenSettings.h"
#include "ui/tweens/movement/PunchUiTweenSettings.h"

namespace qv {

namespace {

// Returns null for a tween that is not a move, which callers use as their type check. The pointer
// leads into the tween's own settings, so writing through it changes what the next build reads.
MoveUiTweenSettings* MoveSettings(IUiAnimationTween& tween) {
    if (auto* move = dynamic_cast<MoveUiAnimationTween*>(&tween)) return &move->TypedSettings();
    return nullptr;
}

} // namespace

void IndexDynamicUiElementExt::Apply(DynamicUiElement& element) {
    const auto& tweens = element.AnimationTweens();
    // A negative index, one past the end and an empty slot are all ignored. Before the element's
    // Setup the list is empty, so every index ends here.
    if (_index < 0 || _index >= static_cast<int>(tweens.size()) || !tweens[static_cast<size_t>(_index)]) return;
    SetupTween(*tweens[static_cast<size_t>(_index)]);
}

void AnchorPunchDynamicUiElementExt::Apply(DynamicUiElement& element) {
    std::shared_ptr<AnchoredPunchUiAnimationTween> tween;
    // Finds the first anchored punch tween; further ones in the same element keep their authored
    // values.
    if (!element.TryGetTween(tween)) return;
    AnchoredPunchUiTweenSettings& s = tween->TypedSettings();
    const float x = _xDirection.RandomValue();
    const float y = _yDirection.RandomValue();
    s.PunchDirection = {x, y};
    s.Vibrato = _vibrato.RandomValue();
    s.Elasticity = _elasticity.RandomValue();
}

void PositionPunchDynamicUiElementExt::Apply(DynamicUiElement& element) {
    std::shared_ptr<PositionPunchUiAnimationTween> tween;
    if (!element.TryGetTween(tween)) return;
    PositionPunchUiTweenSettings& s = tween->TypedSettings();
    const float x = _xDirection.RandomValue();
    const float y = _yDirection.RandomValue();
    const float z = _zDirection.RandomValue();
    s.PunchDirection = {x, y, z};
    s.Vibrato = _vibrato.RandomValue();
    s.Elasticity = _elasticity.RandomValue();
}

void MovingCurveDynamicUiElementExt::Apply(DynamicUiElement& element) {
    if (_curves.empty()) return;
    std::shared_ptr<MoveUiAnimationTween> tween;
    if (!element.TryGetTween(tween)) return;
    // With three curves the bounds passed are 0 and 3, and 3 is no valid index, so the draw goes
    // through ClampIndex before it is used. The empty list was turned away above.
    const int index = engine::Random::Range(0, static_cast<int>(_curves.size()));
    tween->TypedSettings().Curve = _curves[static_cast<size_t>(ListUtills::ClampIndex(_curves, index))];
}

void MoveOffsetDynamicExtBase::SetupTween(IUiAnimationTween& tween) {
    // Has to precede Value, whose overrides dereference the move settings without a check of their
    // own.
    if (!MoveSettings(tween)) return;
    engine::Vector3& value = Value(tween);
    // With value 10 and offset 5, the first play stores base 10 and writes 15. The next play finds
    // its own 15, keeps base 10 and writes 15 again instead of 20. If other code has set 20
    // meanwhile, that differs from 15, becomes the base and gives 25.
    if (!_lastWritten || value != *_lastWritten) _base = value;
    value = *_base + _offset;
    _lastWritten = value;
}

engine::Vector3& MoveOffsetStartDynamicExt::Value(IUiAnimationTween& tween) { return MoveSettings(tween)->StartValue; }

engine::Vector3& MoveOffsetEndDynamicExt::Value(IUiAnimationTween& tween) { return MoveSettings(tween)->EndValue; }

// Replaces the value outright, so unlike the offset extensions it needs no memory of earlier
// plays.
void MoveRandomStartDynamicExt::SetupTween(IUiAnimationTween& tween) {
    if (MoveUiTweenSettings* s = MoveSettings(tween)) s->StartValue = _startValue.RandomValue();
}

void MoveRandomEndDynamicExt::SetupTween(IUiAnimationTween& tween) {
    if (MoveUiTweenSettings* s = MoveSettings(tween)) s->EndValue = _startValue.RandomValue();
}

QV_REFLECT_RECORD(DynamicUiElementExt);
QV_REFLECT_TYPE(IndexDynamicUiElementExt, DynamicUiElementExt).Field("_index", &IndexDynamicUiElementExt::_index);
QV_REFLECT_TYPE(AnchorPunchDynamicUiElementExt, DynamicUiElementExt)
    .Field("_xDirection", &AnchorPunchDynamicUiElementExt::_xDirection)
    .Field("_yDirection", &AnchorPunchDynamicUiElementExt::_yDirection)
    .Field("_vibrato", &AnchorPunchDynamicUiElementExt::_vibrato)
    .Field("_elasticity", &AnchorPunchDynamicUiElementExt::_elasticity);
QV_REFLECT_TYPE(PositionPunchDynamicUiElementExt, DynamicUiElementExt)
    .Field("_xDirection", &PositionPunchDynamicUiElementExt::_xDirection)
    .Field("_yDirection", &PositionPunchDynamicUiElementExt::_yDirection)
    .Field("_zDirection", &PositionPunchDynamicUiElementExt::_zDirection)
    .Field("_vibrato", &PositionPunchDynamicUiElementExt::_vibrato)
    .Field("_elasticity", &PositionPunchDynamicUiElementExt::_elasticity);
QV_REFLECT_TYPE(MovingCurveDynamicUiElementExt, DynamicUiElementExt).Field("_curves", &MovingCurveDynamicUiElementExt::_curves);
QV_REFLECT_TYPE(MoveOffsetDynamicExtBase, IndexDynamicUiElementExt).Field("_offset", &MoveOffsetDynamicExtBase::_offset);
// The two offset types add no fields; _offset and _index are registered with their bases.
QV_REFLECT_TYPE(MoveOffsetStartDynamicExt, MoveOffsetDynamicExtBase);
QV_REFLECT_TYPE(MoveOffsetEndDynamicExt, MoveOffsetDynamicExtBase);
QV_REFLECT_TYPE(MoveRandomStartDynamicExt, IndexDynamicUiElementExt)
    .Field("_startValue", &MoveRandomStartDynamicExt::_startValue);
QV_REFLECT_TYPE(MoveRandomEndDynamicExt, IndexDynamicUiElementExt).Field("_startValue", &MoveRandomEndDynamicExt::_startValue);

} // namespace qv
