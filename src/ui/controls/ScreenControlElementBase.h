#pragma once
// An element of a screen (a button, a panel) that appears when its screen shows, after the
// other elements of the screen it waits for have finished appearing. Its visibility is a
// canvas group (alpha and interactable).

#include "platform/ui/CanvasGroup.h"
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class CanvasGroup;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ScreenControlElementBase : public engine::Behaviour {
public:
    // Raised when the element has finished appearing; every subscription is dropped right after.
    engine::Event<ScreenControlElementBase*> OnShown;

    bool IsActive = true;
    bool IsShowed = false;

    // Whether the element may raise OnShown now.
    virtual bool CanShown() const { return true; }
    // Hidden now; shown once no awaited element is left.
    virtual void TryShow();
    virtual void Show();
    // Hidden now, and no longer waiting.
    virtual void Hide();
    virtual void TryInvokeShowEvent();
    virtual void TryFinishStartShow();
    virtual void OnValidate();

    // The element's object is active itself and IsActive is set.
    bool CanShow() const;
    void ForceSwitchAvailability(bool isActive);
    void TryFinishShow();

    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }
    void SetWaitElements(std::vector<engine::Ref<ScreenControlElementBase>> elements) { _waitElements = std::move(elements); }
    int WaitTargetCount() const { return _waitTargetCount; }

    void OnDestroy() override { UnsubscribeWaits(); }

protected:
    static const engine::TypeRegistration reflection;
    bool HasWaitElements() const { return !_waitElements.empty(); }

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<ScreenControlElementBase>> _waitElements;
    int _waitTargetCount = 0;

private:
    struct Wait {
        engine::Ref<ScreenControlElementBase> element;
        engine::SubscriptionToken token = 0;
    };
    void OnWaitElementShown(ScreenControlElementBase* element);
    void UnsubscribeWaits();
    std::vector<Wait> _waits;
};

} // namespace qv
