#pragma once
// What the game-state and level-state elements share: an element is active in the states
// listed for it. An element that the first applied state hides is first shown once, out of
// sight, for one frame, so whatever it builds on its first activation is ready before it is
// ever seen. The delayed step holds the element weakly: one destroyed meanwhile is left alone.

#include <algorithm>
#include <vector>

#include "core/singletons/DelayManager.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"

namespace qv {

template <typename State> class StateSwitchableUiElement : public engine::Behaviour {
public:
    static constexpr float WarmUpOffset = 100000.f;

    virtual void ApplyNewState(State state) {
        _isActive = std::find(_activeStates.begin(), _activeStates.end(), state) != _activeStates.end();
        // During the warm-up the state is only stored; the warm-up's end applies it.
        if (_isInitialized) SwitchActivity(_isActive);
    }

    virtual void CreateInitialize() {
        _isInitialized = false;
        engine::Transform* t = transform();
        const engine::Vector3 position = t->position();
        t->SetPosition(position + engine::Vector3(1, 0, 0) * WarmUpOffset);
        SwitchActivity(true);
        engine::Ref<StateSwitchableUiElement> self(this);
        DelayManager::Instance()->ExecuteInOneFrame([self, position] {
            StateSwitchableUiElement* element = self.Get();
            if (!element) return;
            element->_isInitialized = true;
            element->SwitchActivity(element->_isActive);
            element->transform()->SetPosition(position);
        });
    }

    virtual void SwitchActivity(bool isActive) { gameObject()->SetActive(isActive); }

    bool IsActive() const { return _isActive; }
    bool IsWarmingUp() const { return !_isInitialized; }
    void SetActiveStates(std::vector<State> states) { _activeStates = std::move(states); }

protected:
    std::vector<State> _activeStates;
    bool _isActive = false;
    bool _isInitialized = true;
};

// Applies a state to the collected elements; on the first call ever, warms up those it hides.
template <typename Element, typename State>
void ApplyStateToElements(const std::vector<engine::Ref<Element>>& elements, State state, bool& isStatesInitialized) {
    for (const auto& ref : elements)
        if (Element* element = ref.Get()) element->ApplyNewState(state);
    if (isStatesInitialized) return;
    isStatesInitialized = true;
    for (const auto& ref : elements)
        if (Element* element = ref.Get(); element && !element->IsActive()) element->CreateInitialize();
}

// The elements of a controller: those active on its object and beneath it right now.
template <typename Element> std::vector<engine::Ref<Element>> CollectActiveElements(engine::GameObject* root) {
    std::vector<engine::Ref<Element>> elements;
    for (Element* element : root->GetComponentsInChildren<Element>(false)) elements.emplace_back(element);
    return elements;
}

} // namespace qv
