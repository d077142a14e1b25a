/*
 * Runs the debug panel as two canvases, a draggable menu button and a settings panel, of which the
 * manager shows one and hides the other. Clicks on the engine buttons are passed on as OnClicked
 * and OnClose, and the manager answers them with SwitchSettingsActivity. AddElement clones a
 * widget template, binds it to the entry and keeps the entry in a shared list. Removed entries are
 * parked until LateUpdate, so that an entry can be removed while its own callback is running.
 */
#include "services/debug/MarketingManager.h"
#if QV_DEVELOPMENT_TOOLS

#include <algorithm>

#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/events/PointerEventData.h"
#include "services/debug/MarketingBuilder.h"

namespace qv {

// ---- the menu button ----

void MarketingMenuElement::Awake() {
    if (engine::Button* button = _button.Get()) _clickToken = button->onClick.Subscribe([this] { OnClicked.Invoke(); });
}

void MarketingMenuElement::OnDestroy() {
    if (engine::Button* button = _button.Get()) button->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
}

void MarketingMenuElement::SwitchVisibility(bool isVisible) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = isVisible ? 1.f : 0.f;
}

void MarketingMenuElement::OnBeginDrag(engine::PointerEventData&) {
    // A drag moves the button; the release at its end must not open the panel.
    if (engine::Button* button = _button.Get()) button->interactable = false;
}

void MarketingMenuElement::OnDrag(engine::PointerEventData& eventData) {
    engine::Canvas* canvas = _canvas.Get();
    engine::RectTransform* rect = _rectTransform.Get();
    // The pointer is projected onto the canvas's rectangle, so a canvas without a RectTransform
    // leaves the button where it is.
    auto* canvasRect = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
    if (!canvasRect || !rect) return;
    engine::Vector2 local(0);
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, eventData.position, canvas->GetCamera(), local))
        return;
    // The local point goes back to world space before it is set. The button's position lands on
    // the pointer itself; the offset at which it was grabbed is not kept.
    rect->SetPosition(canvasRect->TransformPoint(engine::Vector3(local.x, local.y, 0)));
}

void MarketingMenuElement::OnEndDrag(engine::PointerEventData&) {
    // Must mirror OnBeginDrag: without it the button would ignore taps after the first drag.
    if (engine::Button* button = _button.Get()) button->interactable = true;
}

// ---- the panel ----

void MarketingSettingsElement::Awake() {
    if (engine::Button* close = _closeButton.Get()) _closeToken = close->onClick.Subscribe([this] { OnClose.Invoke(); });
    // The options are set before Create, so they are in place when OnEnable calls Show. Clearing
    // on hide is off because the panel is closed and reopened with the same components.
    _components.SetRoot(gameObject());
    _components.SetDetectInactive(true);
    _components.SetShouldClearOnHide(false);
    _components.Create();
}

void MarketingSettingsElement::OnEnable() { _components.Show(); }

void MarketingSettingsElement::OnDisable() { _components.Hide(); }

void MarketingSettingsElement::OnDestroy() {
    if (engine::Button* close = _closeButton.Get()) close->onClick.Unsubscribe(_closeToken);
    _closeToken = 0;
}

// ---- the manager ----

void MarketingManager::Initialize() {
    SingletonComponent<MarketingManager>::Initialize();
    // Starts closed whatever state the scene was saved in: panel hidden, menu button shown.
    SwitchSettingsActivity(false);
    if (MarketingSettingsElement* panel = _marketingSettingsElement.Get())
        _closeToken = panel->OnClose.Subscribe([this] { SwitchSettingsActivity(false); });
    if (MarketingMenuElement* menu = _marketingMenuElement.Get())
        _clickToken = menu->OnClicked.Subscribe([this] { SwitchSettingsActivity(true); });
}

// Both handlers capture a raw pointer to the manager and must not outlive it. Either element may
// be gone already, hence the checks.
void MarketingManager::OnDestroy() {
    if (MarketingSettingsElement* panel = _marketingSettingsElement.Get()) panel->OnClose.Unsubscribe(_closeToken);
    if (MarketingMenuElement* menu = _marketingMenuElement.Get()) menu->OnClicked.Unsubscribe(_clickToken);
    _closeToken = _clickToken = 0;
}

void MarketingManager::LateUpdate() { _removed.clear(); }

void MarketingManager::AddElement(std::shared_ptr<ElementBase> element) {
    if (!element) return;
    // With no container set, the source is null and the entry is refused just like one whose kind
    // has no template.
    UiElementBase* source = _uiElementsContainer ? _uiElementsContainer->ElementByType(element->Type()) : nullptr;
    engine::Transform* root = _elementsRoot.Get();
    if (!source || !root) {
        engine::Log::Error("MarketingManager: no widget template for the entry \"" + element->Label + "\"");
        return;
    }
    UiElementBase* ui = engine::Instantiate(source, root);
    if (!ui) return;
    ui->gameObject()->SetName(element->Label);
    // Bound before it joins the list: a field writes its default into the widget here, and if that
    // applies it, the callback runs while ElementByLabel cannot find the entry yet.
    element->SetUiElementBase(ui);
    _elements.push_back(std::move(element));
}

void MarketingManager::RemoveElement(const ElementBase* element) {
    const auto found = std::find_if(_elements.begin(), _elements.end(),
                                    [element](const std::shared_ptr<ElementBase>& e) { return e.get() == element; });
    if (found == _elements.end()) return;
    // The list may hold the last reference, and the caller may be the entry's own callback, so
    // this copy keeps the entry alive past the erase.
    std::shared_ptr<ElementBase> removed = *found;
    _elements.erase(found);
    // The widget is destroyed first because unbinding makes the entry forget it. Unbinding then
    // ends the subscription, so a late apply no longer reaches the entry.
    if (UiElementBase* ui = removed->GetUiElementBase()) engine::Destroy(ui->gameObject());
    removed->SetUiElementBase(nullptr);
    _removed.push_back(std::move(removed));
}

// Switches the canvas objects, not the elements' own. A missing element or canvas is skipped and
// the other side still switches.
void MarketingManager::SwitchSettingsActivity(bool isActive) {
    if (MarketingSettingsElement* panel = _marketingSettingsElement.Get())
        if (engine::Canvas* canvas = panel->Canvas()) canvas->gameObject()->SetActive(isActive);
    if (MarketingMenuElement* menu = _marketingMenuElement.Get())
        if (engine::Canvas* canvas = menu->Canvas()) canvas->gameObject()->SetActive(!isActive);
}

// Reads the canvas object's own flag, so an inactive parent goes unnoticed; false when the panel
// or its canvas is missing.
bool MarketingManager::IsSettingsActive() const {
    const MarketingSettingsElement* panel = _marketingSettingsElement.Get();
    const engine::Canvas* canvas = panel ? panel->Canvas() : nullptr;
    return canvas && canvas->gameObject()->activeSelf();
}

// Labels are not checked for duplicates: the entry added first wins, and a later one with the same
// label cannot be reached this way.
ElementBase* MarketingManager::ElementByLabel(const std::string& label) const {
    for (const auto& element : _elements)
        if (element->Label == label) return element.get();
    return nullptr;
}

void MarketingManager::SetBuilder(MarketingBuilder* builder) { _builder = builder; }

// Only the references to other objects are registered; the click token is runtime state and stays
// out.
const engine::TypeRegistration MarketingMenuElement::reflection =
    engine::TypeBuilder<MarketingMenuElement, engine::Behaviour>()
        .Field("_canvas", &MarketingMenuElement::_canvas)
        .Field("_canvasGroup", &MarketingMenuElement::_canvasGroup)
        .Field("_rectTransform", &MarketingMenuElement::_rectTransform)
        .Field("_button", &MarketingMenuElement::_button);
const engine::TypeRegistration MarketingSettingsElement::reflection =
    engine::TypeBuilder<MarketingSettingsElement, engine::Behaviour>()
        .Field("_canvas", &MarketingSettingsElement::_canvas)
        .Field("_closeButton", &MarketingSettingsElement::_closeButton);
// The builder, the entry lists and the tokens are filled while running, so they are not
// registered.
const engine::TypeRegistration MarketingManager::reflection =
    engine::TypeBuilder<MarketingManager, engine::Behaviour>()
        .Field("_marketingSettingsElement", &MarketingManager::_marketingSettingsElement)
        .Field("_elementsRoot", &MarketingManager::_elementsRoot)
        .Field("_uiElementsContainer", &MarketingManager::_uiElementsContainer)
        .Field("_marketingMenuElement", &MarketingManager::_marketingMenuElement);

} // namespace qv

#endif
