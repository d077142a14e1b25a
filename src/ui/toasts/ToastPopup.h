#pragma once
// The shared popup of textual toasts: one line on screen at a time, the others queued in
// arrival order, each once. It closes itself when the last line has gone. A toast that
// arrives while the popup hides waits in the queue and shows when the popup opens again.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "ui/screens/PopupBase.h"
#include "ui/toasts/ToastConfig.h"

namespace engine {
class Animator;
class RectTransform;
class Text;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

// One line: shown, held for the record's delay, then hidden by its animator's "Hide" trigger
// and taken away after the hide's duration, all on real time.
class ToastUiElement : public engine::Behaviour {
public:
    static const int HideTriggerName;

    // Raised when the line has finished, or was switched off before it could.
    engine::Event<ToastUiElement*> OnShowed;

    void Show(const std::shared_ptr<TextualToastInfo>& info, const ToastExtendedTextInfo& textInfo);
    // Copies the rect's local scale, anchors and size.
    void ApplyRect(engine::RectTransform* rect);
    void ApplyTextInfo(const ToastExtendedTextInfo& textInfo);
    // The text's colour and font size.
    ToastExtendedTextInfo Current() const;
    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    void OnDisable() override;

    // Authored data.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::RectTransform> _rectTransform;

private:
    static const engine::TypeRegistration reflection;
    engine::Routine ShowRoutine(float delayToHide, float hideDuration);
    engine::GameObject* ShownObject() const;
    engine::RoutineHandle _routine;
};

class ToastPopupBase : public PopupBase {
public:
    virtual void ShowToast(const std::shared_ptr<TextualToastInfo>& info) = 0;
};

class ToastPopup : public ToastPopupBase {
public:
    void Create() override;
    void Show() override;
    void ShowToast(const std::shared_ptr<TextualToastInfo>& info) override;
    void OnEnable() override;
    void OnDestroy() override;

    const std::shared_ptr<TextualToastInfo>& CurrentToast() const { return _currentToast; }
    const std::deque<std::shared_ptr<TextualToastInfo>>& Queue() const { return _toastQueue; }
    const std::vector<engine::Ref<ToastUiElement>>& CreatedElements() const { return _createdElements; }

    // Authored data.
    engine::Ref<engine::Transform> _elementsRoot;
    engine::Ref<ToastUiElement> _uiElementTemplate;

private:
    static const engine::TypeRegistration reflection;
    void Enqueue(const std::shared_ptr<TextualToastInfo>& info);
    void ShowNow(const std::shared_ptr<TextualToastInfo>& info);
    void OnLineShowed(ToastUiElement* line);
    void FinishLine(ToastUiElement* line);
    void ShowQueued();

    std::shared_ptr<TextualToastInfo> _currentToast;
    std::deque<std::shared_ptr<TextualToastInfo>> _toastQueue;
    std::vector<engine::Ref<ToastUiElement>> _createdElements;
    ToastExtendedTextInfo _defaultTextInfo;
};

} // namespace qv
