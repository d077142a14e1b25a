#pragma once
// Components that turn the events of a list of button listeners into hooks: the screen
// component subscribes while its screen is shown, the plain one while it is enabled.

#include "platform/engine/runtime/Event.h"
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class ButtonListener;

// The subscriptions both kinds share; released when the owner is destroyed as well.
class ButtonListenerSubscriptions {
public:
    template <typename Owner> void Subscribe(const std::vector<engine::Ref<ButtonListener>>& listeners, Owner* owner);
    void Unsubscribe();
    ~ButtonListenerSubscriptions() { Unsubscribe(); }

private:
    struct Entry {
        engine::Ref<ButtonListener> listener;
        engine::SubscriptionToken down = 0, click = 0, up = 0;
    };
    std::vector<Entry> _entries;
};

class UiPointerComponentBase : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    virtual void OnPointerUp() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerClick() {}

    std::vector<engine::Ref<ButtonListener>>& ButtonListeners() { return _buttonListeners; }
    void OnDestroy() override { _subscriptions.Unsubscribe(); }

protected:
    static const engine::TypeRegistration reflection;
    std::vector<engine::Ref<ButtonListener>> _buttonListeners;

private:
    ButtonListenerSubscriptions _subscriptions;
};

class OLDUiPointerComponentBase : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPointerUp() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerClick() {}

    std::vector<engine::Ref<ButtonListener>>& ButtonListeners() { return _buttonListeners; }
    void OnDestroy() override { _subscriptions.Unsubscribe(); }

protected:
    static const engine::TypeRegistration reflection;
    std::vector<engine::Ref<ButtonListener>> _buttonListeners;

private:
    ButtonListenerSubscriptions _subscriptions;
};

} // namespace qv
