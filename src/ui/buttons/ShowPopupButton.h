#pragma once
// A screen button that opens a popup chosen in the editor, with the show data its subclass
// makes (none by default).

#include <memory>

#include "platform/reflect/ClassRef.h"
#include "ui/buttons/ButtonBase.h"

namespace qv {

class PopupBase;
class ScreenBaseShowInfo;

class ShowPopupButton : public ButtonBase {
public:
    void Click() override;
    // Opens the popup of that class with the data; null (logged, naming the caller) when the
    // class is no popup. The screens manager names a missing class itself.
    static PopupBase* Open(const engine::ClassRef& type, std::shared_ptr<ScreenBaseShowInfo> data, const std::string& caller);

    // Editor data: the popup's class.
    engine::ClassRef _popupType;

protected:
    virtual std::shared_ptr<ScreenBaseShowInfo> MakeShowData() { return nullptr; }

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
