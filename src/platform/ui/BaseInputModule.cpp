/*
 * Supplies what input modules share: the pointer source, the first usable raycast hit, and the
 * enter and exit events sent as a pointer moves between objects. The pointer's event data carries
 * the hover state from one call to the next, so each move is worked out against the object entered
 * last.
 */
#include "platform/ui/BaseInputModule.h"

#include "platform/ui/EventInterfaces.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/UiServer.h"

namespace engine {

IPointerSource* BaseInputModule::input() const {
    if (inputSource) return inputSource;
    return Engine::Exists() ? UiServer::Get().pointerSource : nullptr;
}

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const RaycastResult& r : results)
        if (r.gameObject) return r;
    return {};
}

namespace {
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}
} // namespace

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Iterates a copy, since handlers receive the same data and could change its list while
        // the loop runs.
        const auto hovered = data.hovered;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            if (GameObject* h = it->Get()) ExecuteEvents::Execute<IPointerExitHandler>(h, data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    // Ancestors shared by both objects stay hovered and get no event. Moving from child A to its
    // sibling B exits A and enters B, but leaves their parent alone. Without a common root, both
    // chains are walked to the top.
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnter);
    if (GameObject* old = data.pointerEnter.Get()) {
        for (GameObject* t = old; t && t != commonRoot; t = t->Parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(t, data, &IPointerExitHandler::OnPointerExit);
            // References that have become empty are dropped in the same pass.
            std::erase_if(data.hovered, [t](const Ref<GameObject>& h) { return h.Get() == t || !h; });
        }
    }
    data.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != commonRoot; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(t);
    }
}

} // namespace engine
