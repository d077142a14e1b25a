#pragma once
// Makes a rectangle as wide as its text after each text change.

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class TextUniversal;

class AutoSizeText : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void Refresh();
    void Setup(engine::RectTransform* resizeRect, TextUniversal* text);

private:
    static const engine::TypeRegistration reflection;
    void Subscribe();
    void Unsubscribe();

    engine::Ref<engine::RectTransform> _resizeRect;
    engine::Ref<TextUniversal> _text;
    engine::Ref<TextUniversal> _subscribed;
    engine::SubscriptionToken _token = 0;
};

} // namespace qv
