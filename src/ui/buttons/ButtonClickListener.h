#pragma once
// Turns each click of a toolkit button into an event-bus message with its key.

#include "platform/ui/controls/Button.h"
#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Button;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ButtonClickListener : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Setup(engine::Button* button, std::string key) {
        _button = button;
        _key = std::move(key);
    }

private:
    static const engine::TypeRegistration reflection;
    std::string _key;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Button> _listened;
    engine::SubscriptionToken _token = 0;
};

} // namespace qv
