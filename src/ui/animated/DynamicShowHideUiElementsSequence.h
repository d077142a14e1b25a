#pragma once
// The show animation of a screen, popup or widget, with an optional separate hide animation.
// Owners call Create once, then Show and Hide with their completion callbacks (or the forces
// for an instant look), and Close when their hide has finished. Without a show sequence the
// pair is inert: Show and Hide call back at once.
//
//   pair.Create();
//   pair.Show([] { /* shown */ }, false);
//   pair.Hide([] { /* hidden */ }, false);

#include <functional>

#include "platform/engine/objects/Object.h"
#include "platform/tween/Sequence.h"

namespace qv {

class DynamicUiElementsSequence;

class DynamicShowHideUiElementsSequence {
public:
    void Create();
    engine::Sequence Show(std::function<void()> callback, bool isForce);
    // With a hide sequence the show sequence is put at its shown look and the hide sequence is
    // played as a show; without one the show sequence plays back to its hidden look.
    engine::Sequence Hide(std::function<void()> callback, bool isForce);
    // The shown look at once (the hide sequence is left alone).
    void ForceShow();
    // The hidden look at once: the same looks a forced Hide leaves.
    void ForceHide();
    void Close();

    bool IsValid() const { return _isValid; }
    bool HasHideAnimation() const { return _hasHideAnimation; }
    DynamicUiElementsSequence* ShowAnimation() const { return _showAnimation.Get(); }
    DynamicUiElementsSequence* HideAnimation() const { return _hideAnimation.Get(); }

    // Authored data.
    engine::Ref<DynamicUiElementsSequence> _showAnimation;
    bool _shouldAnimateHide = true;
    engine::Ref<DynamicUiElementsSequence> _hideAnimation;

private:
    bool _isValid = false;
    bool _hasHideAnimation = false;
};

} // namespace qv
