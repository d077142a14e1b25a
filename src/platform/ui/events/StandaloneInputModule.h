#pragma once
// The standard input module: mouse buttons and touches become press, release, click (with
// click counts), enter/exit, drag (after a threshold) and scroll events. A press and its
// release are split into overridable steps so a subclass can, say, run a press again on
// another element. Losing application focus releases what is held.

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/events/BaseInputModule.h"

namespace engine {

class StandaloneInputModule : public BaseInputModule {
public:
    float doubleClickTime = 0.3f;

    void Process() override;
    void DeactivateModule() override;
    bool IsPointerOverGameObject(int pointerId) const override;
    void OnApplicationFocus(bool focused) override;

    // The record of a pointer, or nullptr when it does not exist (any more).
    PointerEventData* GetPointerData(int pointerId) const;

protected:
    // One pointer, once a frame: raycast, then press/release, move and drag.
    virtual void ProcessPointer(const PointerState& state);
    // The press and release of a pointer this frame. Override to change what a press lands on.
    virtual void ProcessPointerPress(PointerEventData& data, bool pressed, bool released);
    // The first half of a press: eligibility, hover for touches, and pointer-down up the
    // hierarchy of the object under the pointer. Returns the object that took the press.
    GameObject* StartPress(PointerEventData& data);
    // The second half: press and click targets, click count, drag target.
    void FinishPress(PointerEventData& data, GameObject* newPressed);
    // Pointer-up, click, drop and end-drag, then clears the press.
    void ProcessRelease(PointerEventData& data);
    // Called after every release the module processed.
    virtual void OnReleaseProcessed(PointerEventData& data) {}
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    void ReleaseAll();

    std::map<int, std::unique_ptr<PointerEventData>> _pointerData;
    std::vector<RaycastResult> _raycastCache;
    bool _focusLost = false;
};

} // namespace engine
