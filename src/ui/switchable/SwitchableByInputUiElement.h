#pragma once
// Elements that change while the player drags on the screen, read through the game's pointer
// drag reader while their screen shows. The plain one hides its switchable during a press and
// shows it again a delay after the release; the complex one switches through an implementation
// (a colour fade, a switchable) and can be inverted.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "gameplay/input/CommonInputReader.h"
#include "platform/tween/Tween.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Image;
struct TypeRegistration;
} // namespace engine

namespace qv {

namespace CustomUpdate {
class Timer;
}
class SwitchableUiElementBase;

// Subscribes to a reader's drag events and gives them back on Unsubscribe.
class InputReaderSubscription {
public:
    // Initialises the reader and listens to it; false without a reader.
    template <typename T>
    bool Subscribe(CommonInputReader* reader, T* receiver, void (T::*down)(engine::Vector2), void (T::*up)()) {
        Unsubscribe();
        if (!reader) return false;
        _reader = reader;
        reader->Initialize();
        _down = reader->OnPointerDownEvent.Subscribe(receiver, down);
        _up = reader->OnPointerUpEvent.Subscribe(receiver, up);
        return true;
    }
    // Stops listening and disposes of the reader; nothing when not subscribed.
    void Unsubscribe();

private:
    engine::Ref<CommonInputReader> _reader;
    engine::SubscriptionToken _down = 0;
    engine::SubscriptionToken _up = 0;
};

class SwitchableByInputUiElement : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override { Hide(); }

    virtual void SwitchActivity(bool isActive);
    void StopAll();

    // Authored data.
    engine::Ref<SwitchableUiElementBase> _switcher;
    float _delayToShow = 0; // scaled seconds
    engine::Ref<CommonInputReader> _inputReader;
    bool _shouldShowOnDefault = false;

private:
    static const engine::TypeRegistration reflection;
    void OnPointerDown(engine::Vector2 position);
    void OnPointerUp();

    InputReaderSubscription _subscription;
    std::shared_ptr<CustomUpdate::Timer> _delayTimer;
};

// How a complex element shows its state.
class ComplexSwitchableByInputImpl {
public:
    virtual ~ComplexSwitchableByInputImpl() = default;
    virtual void Show() {}
    virtual void Hide() {}
    virtual void StopAll() {}
    virtual void Refresh(bool isActive, bool isAnimate) = 0;
    void SwitchActivity(bool isActive, bool isAnimate) {
        StopAll();
        Refresh(isActive, isAnimate);
    }
};

class ImageColorComplexSwitchableByInputImpl : public ComplexSwitchableByInputImpl {
public:
    void StopAll() override;
    void Refresh(bool isActive, bool isAnimate) override;

    float _showDuration = 0;
    float _hideDuration = 0;
    engine::Ref<engine::Image> _image;
    engine::Color _activeColor = engine::Color::White();
    engine::Color _disabledColor = engine::Color::White();

private:
    engine::Tween _tweener;
};

class SwitcherComplexSwitchableByInputImpl : public ComplexSwitchableByInputImpl {
public:
    void Refresh(bool isActive, bool isAnimate) override;

    engine::Ref<SwitchableUiElementBase> _switchable;
};

class ComplexSwitchableByInputUiElement : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override {}
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    virtual void SwitchActivity(bool isActive, bool isAnimate);
    void StopAll();
    bool GetActivity(bool defaultActivity) const { return defaultActivity != _inverse; }

    // Authored data.
    engine::Ref<CommonInputReader> _inputReader;
    bool _shouldShowOnDefault = false;
    float _delayToChange = 0; // scaled seconds
    bool _inverse = false;
    std::shared_ptr<ComplexSwitchableByInputImpl> _impl;

private:
    static const engine::TypeRegistration reflection;
    void OnPointerDown(engine::Vector2 position);
    void OnPointerUp();

    InputReaderSubscription _subscription;
    std::shared_ptr<CustomUpdate::Timer> _delayTimer;
};

} // namespace qv
