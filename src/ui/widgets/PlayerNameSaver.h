#pragma once
// An input field bound to the player's saved name while its screen shows: it shows the name
// (or an empty field while the name is still the translated default) and stores every edit.

#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class InputFieldUniversal;

class PlayerNameSaver : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override { Hide(); }

    // Authored data.
    engine::Ref<InputFieldUniversal> _inputField;
    bool _hasDefaultName = false;

private:
    static const engine::TypeRegistration reflection;
    void OnNameChanged(const std::string& name);
    engine::Ref<InputFieldUniversal> _listened;
};

} // namespace qv
