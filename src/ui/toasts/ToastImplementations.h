#pragma once
// The toast kinds the toast manager's chain is made of: each takes the records it knows and
// shows them; the manager stops at the first that does.

#include <memory>

#include "platform/engine/objects/Object.h"

namespace qv {

class ToastInfoBase;
class ToastPopup;

class ToastManagerImplementationBase {
public:
    virtual ~ToastManagerImplementationBase() = default;
    // A fresh object of the same kind, so the configuration's own objects are never used.
    virtual std::shared_ptr<ToastManagerImplementationBase> Duplicate() const = 0;
    virtual void Initialize() {}
    virtual bool TryShow(const std::shared_ptr<ToastInfoBase>& toastInfo) = 0;
};

// Text lines in the shared toast popup, opened when it is not shown (or is hiding).
class TextualToastImplementation : public ToastManagerImplementationBase {
public:
    std::shared_ptr<ToastManagerImplementationBase> Duplicate() const override {
        return std::make_shared<TextualToastImplementation>();
    }
    bool TryShow(const std::shared_ptr<ToastInfoBase>& toastInfo) override;

private:
    engine::Ref<ToastPopup> _popup;
};

// Notification popups named by the record.
class ToastPopupImplementation : public ToastManagerImplementationBase {
public:
    std::shared_ptr<ToastManagerImplementationBase> Duplicate() const override {
        return std::make_shared<ToastPopupImplementation>();
    }
    bool TryShow(const std::shared_ptr<ToastInfoBase>& toastInfo) override;
};

} // namespace qv
