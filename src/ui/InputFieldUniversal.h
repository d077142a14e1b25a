#pragma once
// Reads and writes a text input through one interface, whichever of the plain or the rich
// input field a screen carries (or both, kept in step).

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
class InputField;
struct TypeRegistration;
} // namespace engine

namespace qv {

class InputFieldUniversal : public engine::Behaviour {
public:
    using Listener = engine::Action<const std::string&>;

    std::string Text();
    void SetText(const std::string& text);
    void ValueChangedAddListener(const Listener& listener);
    void ValueChangedRemoveListener(const Listener& listener);

    void SetFields(engine::InputField* inputField, engine::InputField* richInputField);

private:
    static const engine::TypeRegistration reflection;
    void TryInitialize();

    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::InputField> _richInputField;
    bool _isLegacyText = false;
    bool _isRichText = false;
    bool _isInitialized = false;
};

} // namespace qv
