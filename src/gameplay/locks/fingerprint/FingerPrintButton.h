#pragma once
// A digit button of the fingerprint keypad; it may carry a print that the scanner finds.

#include "gameplay/locks/fingerprint/ClickableGameButton.h"

namespace engine {
class GameObject;
}

namespace qv {

class FingerPrintButton : public ClickableGameButton {
public:
    void Awake() override;
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    // Carries a print not yet scanned.
    bool IsTargetButton() const { return _isTargetButton; }
    void SwitchFingerPrintActivity(bool isActive);

    // Editor data.
    engine::Ref<engine::GameObject> _fingerPrint;

private:
    static const engine::TypeRegistration reflection;
    int _index = 0;
    bool _isTargetButton = false;
};

} // namespace qv
