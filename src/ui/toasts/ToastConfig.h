#pragma once
// The toast records and the configuration that names the three standard toasts and the chain
// of toast implementations asked, in order, to show a record.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/basics/Math.h"
#include "platform/reflect/ClassRef.h"

namespace engine {
class Sprite;
}

namespace qv {

class ToastManagerImplementationBase;

// A toast record; the implementations tell the kinds apart.
class ToastInfoBase : public engine::ScriptableObject {};

struct ToastExtendedTextInfo {
    engine::Color TextColor = engine::Color::White();
    int FontSize = 0;
};

// A line of text that fades out in the shared toast popup.
class TextualToastInfo : public ToastInfoBase {
public:
    // Shown as written, not translated.
    std::string Text;
    // Real seconds the line stays before it starts to hide.
    float DelayToHide = 1;
    // Real seconds of the hide before the line is taken away.
    float HideDuration = 0.5f;
    bool UseExtendedTextInfo = false;
    ToastExtendedTextInfo ExtendedTextInfo;
};

// A notification popup with a text, a picture and an optional try-again button.
class ToastPopupInfo : public ToastInfoBase {
public:
    // A localisation term.
    std::string Text;
    std::shared_ptr<engine::Sprite> Sprite;
    // The notification popup class to open.
    engine::ClassRef PopupType;

    virtual bool ShouldShowTryAgainButton() const { return _shouldShowTryAgainButton; }
    // Asked at a try-again click: true closes the popup. None closes it always.
    virtual std::function<bool()> TryHidePopup() const { return nullptr; }

    bool _shouldShowTryAgainButton = false;
};

// The no-network notification: try again closes it only once the network is back.
class ToastNoNetworkPopupInfo : public ToastPopupInfo {
public:
    ToastNoNetworkPopupInfo() { _shouldShowTryAgainButton = true; }
    std::function<bool()> TryHidePopup() const override;
};

class ToastConfig : public engine::ScriptableObject {
public:
    std::shared_ptr<ToastInfoBase> NoNetworkToast;
    std::shared_ptr<ToastInfoBase> NoVideoAvailableToast;
    std::shared_ptr<ToastInfoBase> NoMainCurrencyToast;
    std::vector<std::shared_ptr<ToastManagerImplementationBase>> Implementations;
};

} // namespace qv
