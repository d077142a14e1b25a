#pragma once
// The electro lock: a board of wires, each with two plugs and a lamp, and typed sockets. The
// player drags plugs across the board (staying inside the limitation area); a plug that comes
// into a free socket snaps in. When both plugs of every wire sit in sockets of their own kind
// the lamps light in the open colour and the lock opens.

#include <vector>

#include "gameplay/locks/BaseLockController.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Collider;
class MeshRenderer;
class Text;
class Transform;
} // namespace engine

namespace qv {

class CommonInputReader;
class Connector;
class InputConnector;

// One wire: its lamp and its two plugs.
struct LockElement {
    engine::Ref<engine::MeshRenderer> Indicator;
    engine::Ref<Connector> Connector1;
    engine::Ref<Connector> Connector2;
};

class ElectroLockController : public BaseLockController {
public:
    std::string CameraType() const override { return "OpenElectroLock"; }
    std::string LoseType() const override { return "electro_lock_lose"; }
    qv::TutorialType TutorialType() const override { return qv::TutorialType::OpenElectroLock; }

    void SetSettings(std::shared_ptr<BaseLockSettings> settings) override;
    void ShowLockScreen() override;
    void LockUpdate() override;

    void InputReaderOnOnPointerDownEvent(engine::Vector2 position);
    void InputReaderOnOnPointerUpEvent();
    void OnReaderPointerDown(engine::Vector2 position) { InputReaderOnOnPointerDownEvent(position); }
    void ConnectedChange();

    // The dragged plug, or none.
    engine::Transform* CurrentPoint() const { return _currentPoint.Get(); }
    bool IsDragging() const { return _isDragging; }

    void OnEnable() override;
    void OnDisable() override;

    // Editor data.
    float _sensitivity = 0.1f;
    std::vector<LockElement> _lockElements;
    std::vector<engine::Ref<InputConnector>> _inputConnectors;
    std::vector<engine::Ref<Connector>> _connectors;
    engine::Color _openColor{0, 1, 0, 1};
    engine::Color _closeColor{1, 0, 0, 1};
    engine::Ref<engine::Text> _stateText;
    std::string _openText;
    std::string _closeText;
    engine::Ref<engine::Collider> _limitationArea;
    engine::Ref<CommonInputReader> _inputReader;

protected:
    void StopLock() override;

private:
    static const engine::TypeRegistration reflection;
    void Subscribe();
    void Unsubscribe();
    void DragPlug();

    bool _isDragging = false;
    bool _isSubscribed = false;
    engine::Ref<engine::Transform> _currentPoint;
    engine::Vector3 _oldMousePosition{0};
};

} // namespace qv
