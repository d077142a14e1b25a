#pragma once
// Routes input to the UI: holds the selection, raycasts all raycasters in draw order and runs
// the active input module once a frame (before Update). Switching it off stops all UI input.

#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class BaseInputModule;

class EventSystem : public UIBehaviour {
public:
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    Ref<GameObject> firstSelectedGameObject;

    // The most recently enabled event system, or nullptr.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    bool alreadySelecting() const { return _selecting; }
    void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData = nullptr);

    // Every hit at the pointer over all enabled raycasters, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    static bool RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);
    bool IsPointerOverGameObject(int pointerId = -1) const;

    BaseInputModule* currentInputModule() const;
    // Runs the input module (the UI server calls this once a frame).
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Ref<GameObject> _selected;
    bool _selecting = false;
    Ref<BaseInputModule> _activeModule;
};

} // namespace engine
