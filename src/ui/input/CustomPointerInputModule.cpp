/*
 * Runs a pointer press again on another element when a handler asks for it, and announces each
 * release once it is processed. A handler reached through StartPress fills OverridePressResult;
 * the loop moves the press there until no request is left, and FinishPress then runs once, on the
 * final element. The static members are the meeting point with listeners, which hold no reference
 * to the module.
 */
#include "ui/input/CustomPointerInputModule.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

engine::RaycastResult CustomPointerInputModule::OverridePressResult;
engine::Event<> CustomPointerInputModule::OnMouseRelease;
engine::Vector2 CustomPointerInputModule::LastReleasePosition{0};

engine::GameObject* CustomPointerInputModule::GetCurrentFocusedSceneObject() const {
    engine::PointerEventData* data = GetPointerData(-1);
    return data ? data->pointerCurrentRaycast.gameObject.Get() : nullptr;
}

void CustomPointerInputModule::ProcessPointerPress(engine::PointerEventData& data, bool pressed, bool released) {
    if (pressed) {
        engine::GameObject* newPressed = StartPress(data);
        int retargets = 0;
        while (OverridePressResult.gameObject) {
            // The first StartPress is not counted, so 16 re-targets allow 17 starts before a
            // further request is dropped.
            if (retargets == MaxPressRetargets) {
                engine::GameObject* last = data.pointerCurrentRaycast.gameObject.Get();
                engine::Log::Warning("CustomPointerInputModule: a press was re-targeted " + std::to_string(MaxPressRetargets) +
                                     " times; it stays on " + (last ? last->GetName() : std::string("nothing")));
                OverridePressResult = {};
                break;
            }
            ++retargets;
            data.pointerCurrentRaycast = OverridePressResult;
            // Emptied before StartPress, which may bring a new request; clearing after it would
            // lose that one.
            OverridePressResult = {};
            newPressed = StartPress(data);
        }
        FinishPress(data, newPressed);
    }
    if (released) {
        ProcessRelease(data);
        OnReleaseProcessed(data);
    }
}

void CustomPointerInputModule::OnReleaseProcessed(engine::PointerEventData& data) {
    // Set before the notice, because listeners read it while the notice runs.
    LastReleasePosition = data.position;
    OnMouseRelease.Invoke();
}

QV_REFLECT_TYPE(CustomPointerInputModule, engine::StandaloneInputModule);

} // namespace qv
