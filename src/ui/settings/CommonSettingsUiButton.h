#pragma once
// The button that opens the settings, in the way its implementation says. It is created,
// initialised and shown after the screen's other parts, so that the settings controller has
// made itself its controller by then.

#include <memory>

#include "platform/engine/objects/Object.h"
#include "ui/buttons/ButtonBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CommonSettingsUiButtonImplBase;
class CommonSettingsUiController;

class CommonSettingsUiButton : public ButtonBase {
public:
    float Order() const override { return 10; }
    void Create() override;
    void Show() override;
    void Hide() override;
    void Click() override;

    CommonSettingsUiController* Controller() const { return _controller.Get(); }
    void SetController(CommonSettingsUiController* controller);
    CommonSettingsUiButtonImplBase* Impl() const { return _impl.get(); }
    void SetImpl(std::shared_ptr<CommonSettingsUiButtonImplBase> impl) { _impl = std::move(impl); }

private:
    static const engine::TypeRegistration reflection;
    std::shared_ptr<CommonSettingsUiButtonImplBase> _impl;
    engine::Ref<CommonSettingsUiController> _controller;
};

} // namespace qv
