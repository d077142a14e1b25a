/*
 * Binds panel entries to their widgets; the subscription captures a raw pointer to the entry, so
 * rebinding and destruction both drop it.
 */
#include "services/debug/MarketingElements.h"
#if QV_DEVELOPMENT_TOOLS

namespace qv {

ElementBase::~ElementBase() {
    if (UiElementBase* ui = _uiElementBase.Get()) ui->OnApplied.Unsubscribe(_appliedToken);
}

void ElementBase::SetUiElementBase(UiElementBase* element) {
    if (UiElementBase* old = _uiElementBase.Get()) old->OnApplied.Unsubscribe(_appliedToken);
    _appliedToken = 0;
    _uiElementBase = element;
    // Null only unbinds: the old widget is already released above.
    if (!element) return;
    element->SetLabel(Label);
    _appliedToken = element->OnApplied.Subscribe([this] { OnValueApplied(); });
}

void EnumElement::SetUiElementBase(UiElementBase* element) {
    TypedElementBase::SetUiElementBase(element);
    if (auto* list = dynamic_cast<EnumUiElement*>(element)) list->SetValues(_values);
}

} // namespace qv

#endif
