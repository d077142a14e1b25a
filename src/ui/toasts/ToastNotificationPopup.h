#pragma once
// The notification popup of a toast: a translated text, a picture and, when the record asks for
// it, a try-again button. Try again closes the popup when the record's check passes (or it has
// none); otherwise a short claim animation shows that nothing changed.

#include <functional>
#include <memory>

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/screens/PopupBase.h"

namespace engine {
class Button;
class Image;
struct TypeRegistration;
} // namespace engine

namespace qv {

class DynamicUiElementsSequence;
class SwitchableUiElementBase;
class TextUniversal;
class ToastInfoBase;

class ToastNotificationPopupInfo : public ScreenBaseShowInfo {
public:
    std::shared_ptr<ToastInfoBase> Info;
};

class ToastNotificationPopupBase : public PopupBase {};

class ToastNotificationPopup : public ToastNotificationPopupBase {
public:
    void Create() override;
    void Initialize(std::shared_ptr<ScreenBaseShowInfo> data) override;
    void Hide() override;
    void OnDestroy() override;
    void TryAgainClicked();

    // Authored data.
    engine::Ref<TextUniversal> _text;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _tryAgainButton;
    engine::Ref<SwitchableUiElementBase> _tryAgainButtonSwitcher;
    engine::Ref<DynamicUiElementsSequence> _claimAnimationSequence;

private:
    static const engine::TypeRegistration reflection;
    void UnsubscribeTryAgain();

    std::function<bool()> _tryHidePopupDelegate;
    engine::SubscriptionToken _tryAgainToken = 0;
};

} // namespace qv
