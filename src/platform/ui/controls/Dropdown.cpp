/*
 * Keeps a chosen index into a list of options, mirrors that option in the caption, and builds the
 * popup list each time it opens. Show creates two objects, a full-screen blocker and the list
 * above it; picking an item or pressing the blocker leads to Hide, which destroys both. The
 * template gives only its place and size and stays inactive itself. Changes to the options refresh
 * the caption but do not rebuild a list that is already open.
 */
#include "platform/ui/controls/Dropdown.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/controls/Toggle.h"

namespace engine {

namespace {
// Lists open above everything else on screen.
constexpr int kListSortingOrder = 30000;
} // namespace

// With three options, 7 becomes 2 and -1 becomes 0. The empty case is separate because the upper
// bound would be -1, below the lower one, which std::clamp does not allow.
void Dropdown::Set(int v, bool notify) {
    if (options.empty())
        v = 0;
    else
        v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value) {
        // The index is the same but the option behind it may have changed, so the caption is
        // refreshed without raising the event.
        RefreshShownValue();
        return;
    }
    value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset directly, so clearing does not raise onValueChanged.
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The index can be out of range, since value and options are also written directly; the
    // caption is then emptied.
    const bool valid = value >= 0 && value < static_cast<int>(options.size());
    if (Text* caption = captionText.Get()) caption->SetText(valid ? options[value].text : std::string());
    if (Image* img = captionImage.Get()) {
        img->sprite = valid ? options[value].image : nullptr;
        // An image without a sprite is switched off, so that it does not draw as a plain
        // rectangle.
        img->SetEnabled(img->sprite != nullptr);
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    if (RectTransform* t = templateRect.Get()) t->gameObject()->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas and would stay behind, with a callback into this
    // dropdown, if only the dropdown were disabled.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || IsExpanded()) return;
    RectTransform* tmpl = templateRect.Get();
    if (!tmpl) {
        Log::Error("Dropdown '" + GetName() + "' has no template; the list cannot open");
        return;
    }
    Canvas* own = GetComponentInParent<Canvas>();
    Canvas* root = own ? own->rootCanvas() : nullptr;
    if (!root) {
        Log::Error("Dropdown '" + GetName() + "' is not under a canvas; the list cannot open");
        return;
    }
    // Behind the list, over everything else: a press outside closes the list.
    RectTransform* blocker = RectTransform::Create("Blocker", root->rectTransform());
    // Anchors at opposite corners with no extra size make the blocker cover the whole root canvas.
    blocker->SetAnchors(Vector2(0), Vector2(1));
    blocker->SetSizeDelta(Vector2(0));
    blocker->SetAnchoredPosition(Vector2(0));
    auto* blockerCanvas = blocker->gameObject()->AddComponent<Canvas>();
    blockerCanvas->overrideSorting = true;
    // One below the list, 29999 against 30000, so the list's own items are hit first.
    blockerCanvas->sortingOrder = kListSortingOrder - 1;
    blocker->gameObject()->AddComponent<GraphicRaycaster>();
    // Invisible, but still a graphic, which gives the raycaster something to hit.
    blocker->gameObject()->AddComponent<Image>()->color = Color::Clear();
    blocker->gameObject()->AddComponent<Button>()->onClick.Subscribe([this] { Hide(); });
    _blocker = blocker;

    // The list takes the template's place and size under the dropdown.
    RectTransform* listRect = RectTransform::Create("Dropdown List", tmpl->parent());
    listRect->SetPivot(tmpl->pivot());
    listRect->SetLayout(tmpl->anchorMin(), tmpl->anchorMax(), tmpl->anchoredPosition(), tmpl->sizeDelta());
    auto* listCanvas = listRect->gameObject()->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = kListSortingOrder;
    listRect->gameObject()->AddComponent<GraphicRaycaster>();
    listRect->gameObject()->AddComponent<Image>();
    _list = listRect;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        RectTransform* item = RectTransform::Create("Item " + std::to_string(i) + ": " + options[i].text, listRect);
        // Anchored to the list's top edge and hung from its own top, each item spans the full
        // width: with a height of 20, items 0, 1 and 2 sit at 0, -20 and -40.
        item->SetAnchors({0, 1}, {1, 1});
        item->SetPivot({0.5f, 1});
        item->SetSizeDelta({0, itemHeight});
        item->SetAnchoredPosition({0, -itemHeight * i});
        auto* background = item->gameObject()->AddComponent<Image>();
        auto* toggle = item->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = background;
        // Set before the subscription below and without notifying, so marking the current choice
        // does not count as picking it.
        toggle->SetIsOnWithoutNotify(i == value);
        RectTransform* labelRect = RectTransform::Create("Item Label", item);
        labelRect->SetAnchors(Vector2(0), Vector2(1));
        labelRect->SetSizeDelta(Vector2(0));
        auto* label = labelRect->gameObject()->AddComponent<Text>();
        if (Text* look = itemText.Get()) {
            label->font = look->font;
            label->fontSize = look->fontSize;
            label->color = look->color;
            label->alignment = look->alignment;
        }
        label->SetText(options[i].text);
        // The toggle's new state is ignored: clicking the item already chosen switches it off, but
        // still picks it and closes the list.
        toggle->onValueChanged.Subscribe([this, i](bool) { OnSelectItem(i); });
    }
}

void Dropdown::OnSelectItem(int index) {
    SetValue(index);
    Hide();
}

// Does nothing when no list is open; resetting the references makes a repeated call harmless.
void Dropdown::Hide() {
    if (RectTransform* l = _list.Get()) Destroy(l->gameObject());
    if (RectTransform* b = _blocker.Get()) Destroy(b->gameObject());
    _list.Reset();
    _blocker.Reset();
}

} // namespace engine
