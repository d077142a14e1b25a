#pragma once
// Keeps a row of copies of one element: Refresh(n) makes the copies still missing for n and
// shows the first n. Copies are never destroyed, only hidden. KeysRow is the row of switchable
// elements (the chest room's keys).

#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Object.h"
#include "ui/SwitchableUiElementBase.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

template <typename T> class ElementsCreator : public engine::Behaviour {
public:
    void Refresh() { Refresh(_baseCount); }
    void Refresh(int targetCount) {
        _currentCount = targetCount;
        const int missing = targetCount - static_cast<int>(_createdElements.size());
        if (missing > 0 && !_elementTemplate) {
            engine::Log::Error("ElementsCreator: " + gameObject()->GetName() + " has no element to copy");
        } else {
            for (int i = 0; i < missing; ++i)
                _createdElements.push_back(engine::Ref<T>(engine::Instantiate(_elementTemplate.Get(), _createRoot.Get())));
        }
        for (int i = 0; i < static_cast<int>(_createdElements.size()); ++i)
            if (_createdElements[i]) _createdElements[i]->gameObject()->SetActive(i < targetCount);
    }

    const std::vector<engine::Ref<T>>& CreatedElements() const { return _createdElements; }
    int CurrentCount() const { return _currentCount; }

    // Authored data.
    engine::Ref<T> _elementTemplate;
    engine::Ref<engine::Transform> _createRoot;
    int _baseCount = -1;

protected:
    std::vector<engine::Ref<T>> _createdElements;
    int _currentCount = 0;
};

class CurrencyAnimationControllerBase;

// The key marks: each active mark is on while its index is below the count; an animated count
// bounces the animation controller's target on the last mark on.
class KeysRow : public ElementsCreator<SwitchableUiElementBase> {
public:
    void SetKeysCount(int count, bool animate);

    // Authored data.
    engine::Ref<CurrencyAnimationControllerBase> _animationController;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
