#pragma once
// Base of input modules: turns pointer states into UI events. Lives on the event system's
// object; subclass it (or the standard module) to change how input becomes events.

#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class EventSystem;
class IPointerSource;

class BaseInputModule : public UIBehaviour {
public:
    // This module's pointer source; the UI server's default when null.
    IPointerSource* inputSource = nullptr;
    IPointerSource* input() const;
    EventSystem* eventSystem() const;

    virtual void Process() = 0;
    virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsPointerOverGameObject(int pointerId) const { return false; }

    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    // Sends exit to what the pointer left and enter to what it entered, below their common parent.
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
};

} // namespace engine
