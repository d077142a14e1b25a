/*
 * Builds a full-screen overlay out of UI objects at run time and takes it down again. Show stacks
 * a canvas, a panel that is one large button, a text and a smaller close button, and routes taps
 * to the two callbacks. Neither button removes the view by itself, so the caller keeps the
 * returned Ref and passes it to Hide.
 */
#include "platform/device/ads/AdPlaceholderView.h"

#include "platform/engine/runtime/Engine.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

namespace engine {

namespace {
// With a zero size delta the rect fills exactly its anchor area, given as fractions of the parent.
// Anchors (0.86, 0.9) to (0.98, 0.98) make a box 12% of the parent's width and 8% of its height.
RectTransform* Stretched(const std::string& name, Transform* parent, Vector2 min, Vector2 max) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(min, max);
    rect->SetSizeDelta(Vector2(0));
    rect->SetAnchoredPosition(Vector2(0));
    return rect;
}
} // namespace

Ref<GameObject> AdPlaceholderView::Show(const std::string& text, std::function<void()> onClick,
                                        std::function<void()> onClose) {
    // With no engine nothing is built, and the empty Ref returned here is accepted by Hide.
    if (!Engine::Exists()) return {};
    RectTransform* root = RectTransform::Create("Ad placeholder");
    GameObject* object = root->gameObject();
    DontDestroyOnLoad(object);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = SortingOrder;
    object->AddComponent<GraphicRaycaster>();

    RectTransform* panel = Stretched("Panel", root, Vector2(0), Vector2(1));
    panel->gameObject()->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.08f, 0.96f);
    panel->gameObject()->AddComponent<Button>()->onClick.Subscribe([onClick] {
        if (onClick) onClick();
    });

    RectTransform* labelRect = Stretched("Label", panel, Vector2(0.1f, 0.3f), Vector2(0.9f, 0.7f));
    auto* label = labelRect->gameObject()->AddComponent<Text>();
    label->fontSize = 36;
    label->color = Color(1, 1, 1, 1);
    label->alignment = TextAnchor::MiddleCenter;
    // Lets a tap on the text fall through to the panel's button behind it.
    label->raycastTarget = false;
    label->SetText(text);

    RectTransform* close = Stretched("Close", panel, Vector2(0.86f, 0.9f), Vector2(0.98f, 0.98f));
    close->gameObject()->AddComponent<Image>()->color = Color(1, 1, 1, 0.85f);
    close->gameObject()->AddComponent<Button>()->onClick.Subscribe([onClose] {
        if (onClose) onClose();
    });
    RectTransform* crossRect = Stretched("Label", close, Vector2(0), Vector2(1));
    auto* cross = crossRect->gameObject()->AddComponent<Text>();
    cross->fontSize = 40;
    cross->color = Color(0, 0, 0, 1);
    cross->alignment = TextAnchor::MiddleCenter;
    cross->raycastTarget = false;
    cross->SetText("X");
    return Ref<GameObject>(object);
}

void AdPlaceholderView::Hide(Ref<GameObject>& view) {
    // The view may already be gone. The Ref is cleared either way, so a second Hide does nothing.
    if (GameObject* object = view.Get()) Destroy(object);
    view = {};
}

} // namespace engine
