/*
 * Holds the toggles by handle in the order they registered and switches off the rest when one goes
 * on. Toggle::Set calls back into this class, so the loops that change toggles walk a copy of the
 * list.
 */
#include "platform/ui/controls/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/controls/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(_toggles.begin(), _toggles.end(), [toggle](const Ref<Toggle>& t) { return t.Get() == toggle; }))
        _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

// The given toggle must already be on and registered when switching off is not allowed. Otherwise
// the last sibling turned off finds no toggle on and turns itself on again.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    const auto toggles = _toggles;
    for (const Ref<Toggle>& t : toggles) {
        Toggle* other = t.Get();
        if (!other || other == toggle) continue;
        sendCallback ? other->SetIsOn(false) : other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> result;
    for (const Ref<Toggle>& t : _toggles)
        if (t && t->isOn) result.push_back(t.Get());
    return result;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Lifted for the loop, since the last toggle would otherwise refuse to go off.
    allowSwitchOff = true;
    const auto toggles = _toggles;
    for (const Ref<Toggle>& t : toggles)
        if (Toggle* toggle = t.Get()) sendCallback ? toggle->SetIsOn(false) : toggle->SetIsOnWithoutNotify(false);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) {
        _toggles.front()->SetIsOn(true);
        // Toggle::Set skips the group while either is inactive, so the others are told here as
        // well.
        NotifyToggleOn(_toggles.front().Get());
    }
    auto on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(GetFirstActiveToggle());
}

} // namespace engine
