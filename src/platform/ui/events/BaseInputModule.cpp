/*
 * Finds the pointer source and event system for a module, picks the first usable hit and keeps the
 * hover state in the pointer data up to date. Handlers may destroy objects while events are being
 * sent, so the hover code works on handles and copies.
 */
#include "platform/ui/events/BaseInputModule.h"

#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/ExecuteEvents.h"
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
// An object counts as its own ancestor, so for a parent and its child the result is the parent.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}
} // namespace

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // With no old or no new target there is no shared parent to keep, so everything hovered gets
    // an exit.
    if (!newEnter || !data.pointerEnter) {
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
    // Moving from A/B/C to A/B/D sends exit to C and enter to D, while B and A stay hovered.
    // Moving from C up to B only sends exit to C.
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnter);
    Ref<GameObject> common = commonRoot;
    if (GameObject* old = data.pointerEnter.Get()) {
        for (const Ref<GameObject>& ref : ExecuteEvents::Chain(old)) {
            GameObject* t = ref.Get();
            if (!t) continue;
            if (t == common.Get()) break;
            ExecuteEvents::Execute<IPointerExitHandler>(t, data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [&ref](const Ref<GameObject>& h) { return h == ref || !h; });
        }
    }
    // Updated between the two passes, so enter handlers already see the new target.
    data.pointerEnter = newEnter;
    for (const Ref<GameObject>& ref : ExecuteEvents::Chain(newEnter)) {
        GameObject* t = ref.Get();
        if (!t) continue;
        if (t == common.Get()) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(t, data, &IPointerEnterHandler::OnPointerEnter);
        // An object destroyed by its own enter handler is not recorded.
        if (ref) data.hovered.push_back(ref);
    }
}

} // namespace engine
