#pragma once
// On-screen joysticks: screen components that listen to a drag reader while their screen shows
// and draw the drag on their element. The fixed one measures from its own centre or from the
// press point; the floating one jumps to the press point; the floating-fixed one also returns to
// its place when the finger lifts.

#include "gameplay/input/NewInputInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CommonInputReader;
class CommonInputUiElementBase;

class CommonInputUiControllerBase : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override;
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    bool IsInputPressed() const { return _isInputPressed; }
    virtual void SetIsInputPressed(bool value);
    virtual bool CanShow() const { return true; }
    virtual void RefreshDirection() {}
    void TryRefreshDirection() {
        if (_isInputPressed) RefreshDirection();
    }
    engine::Vector2 ControllerPosition() const { return _controllerPosition; }

    // Editor data.
    engine::Ref<CommonInputUiElementBase> _inputUiElement;
    engine::Ref<CommonInputReader> _inputReader;

protected:
    virtual void InputReaderBaseOnOnDrag(NewInputInfo info) {}
    virtual void ReaderOnOnPointerUpEvent();
    virtual void ReaderOnOnPointerDownEvent(engine::Vector2 position);
    void SetElementDirection(engine::Vector2 direction, float magnitude) const;

    engine::Vector2 _controllerPosition{0};
    bool _isInputPressed = false;

private:
    static const engine::TypeRegistration reflection;
    void Unsubscribe();
    // Handlers reach the virtual operations through these fixed entry points.
    void OnDrag(NewInputInfo info) { InputReaderBaseOnOnDrag(info); }
    void OnUp() { ReaderOnOnPointerUpEvent(); }
    void OnDown(engine::Vector2 position) { ReaderOnOnPointerDownEvent(position); }
    engine::Ref<CommonInputReader> _subscribedReader;
};

class CommonInputUiControllerFixed : public CommonInputUiControllerBase {
public:
    enum class DirectionCalculateType { None = 0, InputOffset = 1, OffsetFromThis = 2 };

    void Show() override;
    void RefreshDirection() override;
    engine::Vector2 CurrentDirection() const { return _currentDirection; }

    // Editor data.
    DirectionCalculateType _directionType = DirectionCalculateType::OffsetFromThis;

protected:
    void InputReaderBaseOnOnDrag(NewInputInfo info) override;
    void ReaderOnOnPointerDownEvent(engine::Vector2 position) override;

private:
    static const engine::TypeRegistration reflection;
    engine::Vector2 _currentDirection{0};
};

class CommonInputUiControllerFloating : public CommonInputUiControllerBase {
public:
    bool CanShow() const override { return _isInputPressed || !_shouldHide; }
    void RefreshDirection() override;

    // Editor data.
    bool _shouldHide = false;

protected:
    void InputReaderBaseOnOnDrag(NewInputInfo info) override;
    void ReaderOnOnPointerDownEvent(engine::Vector2 position) override;

    engine::Vector2 _inputDirection{0};
    float _inputMagnitude = 0;

private:
    static const engine::TypeRegistration reflection;
};

class CommonInputUiControllerFloatingFixed : public CommonInputUiControllerFloating {
public:
    void Create() override;
    // Letting go puts the element back where it was made.
    void SetIsInputPressed(bool value) override;

private:
    static const engine::TypeRegistration reflection;
    engine::Vector2 _startPosition{0};
};

} // namespace qv
