/*
 * Keeps each reaction's link to the popup between Initialize and Dispose, and turns a chosen star
 * index into an animator integer or a sprite. The registrations at the end expose the authored
 * fields by name.
 */
#include "services/rate/RatePopupExt.h"

#include "platform/animation/Animator.h"
#include "platform/render/assets/Sprite.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Image.h"
#include "services/rate/RatePopup.h"

namespace qv {

// The reference is set before the hook runs, so InitializeImpl can already use Popup().
void RatePopupExt::Initialize(RatePopup* popup) {
    _popup = engine::Ref<RatePopup>(popup);
    InitializeImpl();
}

// The reverse order of Initialize: DisposeImpl still sees the popup, which is dropped after it.
void RatePopupExt::Dispose() {
    DisposeImpl();
    _popup = {};
}

int AnimatorReactionRatePopupExt::RateStarIndexId() {
    // Hashed once, on the first call, and reused for every later choice.
    static const int id = engine::Animator::StringToHash("RateStarIndex");
    return id;
}

void AnimatorReactionRatePopupExt::ApplyRateSelect(int index) {
    if (engine::Animator* animator = _animator.Get()) animator->SetInteger(RateStarIndexId(), index);
}

void SwitchableReactionRatePopupExt::ApplyRateSelect(int index) {
    RateVisualInfo info;
    // An index without an entry leaves the picture of the previous choice in place.
    if (!_rateStateInfos.TryGetValue(index, info)) return;
    if (engine::Image* image = _rateVisualImage.Get()) image->sprite = info.VisualSprite;
}

QV_REFLECT_RECORD(StateSwitchableInfo).Field("Switchable", &StateSwitchableInfo::Switchable);
QV_REFLECT_RECORD(RateVisualInfo).Field("VisualSprite", &RateVisualInfo::VisualSprite);
QV_REFLECT_RECORD(RatePopupExt);
QV_REFLECT_TYPE(AnimatorReactionRatePopupExt, RatePopupExt).Field("_animator", &AnimatorReactionRatePopupExt::_animator);
QV_REFLECT_TYPE(SwitchableReactionRatePopupExt, RatePopupExt)
    .Field("_rateStateInfos", &SwitchableReactionRatePopupExt::_rateStateInfos)
    .Field("_rateVisualImage", &SwitchableReactionRatePopupExt::_rateVisualImage);
QV_REFLECT_TYPE(SwitchStateRatePopupExt, RatePopupExt).Field("_states", &SwitchStateRatePopupExt::_states);

} // namespace qv
