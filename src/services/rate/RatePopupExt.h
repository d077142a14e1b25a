#pragma once
// Reactions of the rate popup to the stars chosen, listed on the popup (`_exts`): each is
// given the popup when it shows, told every choice (the index of the last star chosen), and
// let go when it hides. The variants: an animator integer, a picture per choice, a switched
// state per choice.

#include <memory>

#include "core/math/collections/ValueContainer.h"
#include "platform/engine/objects/Object.h"
#include "ui/switchable/SwitcherValueContainer.h"

namespace engine {
class Animator;
class Image;
class Sprite;
} // namespace engine

namespace qv {

class RatePopup;

class RatePopupExt {
public:
    virtual ~RatePopupExt() = default;
    RatePopup* Popup() const { return _popup.Get(); }
    void Initialize(RatePopup* popup);
    void Dispose();

    virtual void ApplyRateSelect(int index) { (void)index; }

protected:
    virtual void InitializeImpl() {}
    virtual void DisposeImpl() {}

private:
    engine::Ref<RatePopup> _popup;
};

class AnimatorReactionRatePopupExt : public RatePopupExt {
public:
    static int RateStarIndexId();
    void ApplyRateSelect(int index) override;

    // Authored data.
    engine::Ref<engine::Animator> _animator;
};

struct RateVisualInfo {
    std::shared_ptr<engine::Sprite> VisualSprite;
};

class SwitchableReactionRatePopupExt : public RatePopupExt {
public:
    void ApplyRateSelect(int index) override;

    // Authored data.
    ValueContainer<RateVisualInfo, int> _rateStateInfos;
    engine::Ref<engine::Image> _rateVisualImage;
};

class SwitchStateRatePopupExt : public RatePopupExt {
public:
    void ApplyRateSelect(int index) override { _states.ApplyState(index); }

    // Authored data.
    SwitcherValueContainer<int> _states;
};

} // namespace qv

template <typename V>
struct engine::CustomCodec<qv::SwitcherValueContainer<V>> : qv::codec::ValueContainerCodec<qv::SwitcherValueContainer<V>> {};
