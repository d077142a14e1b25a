#pragma once
// Keeps the pointers that are down on its element and reports every press and release through
// two class-wide events carrying the listener's key, so readers elsewhere (the drag reader)
// learn of presses on any listener. Presses come from the canvas toolkit (Ui) or from other
// input code (Input); while one source is tracked the other is ignored.

#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/events/PointerEventData.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class ButtonPointerListener : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    enum class CurrentControlType { None = 0, Ui = 1, Input = 2 };

    // Subscribers get the key and the listener; the record being reported is ProcessPointer().
    static inline engine::Event<const std::string&, ButtonPointerListener*> OnDown;
    static inline engine::Event<const std::string&, ButtonPointerListener*> OnUp;

    int PointersCounts() const { return static_cast<int>(_pointers.size()); }
    // The most recently added pointer; null when none is down.
    const engine::PointerEventData* LastPointer() const { return _pointers.empty() ? nullptr : &_pointers.back(); }
    // The record being reported, only while OnDown or OnUp subscribers run.
    const engine::PointerEventData* ProcessPointer() const { return _processPointer; }
    CurrentControlType ControlType() const { return _currentControlType; }
    // Whether the pointer with that id is down on this listener now.
    bool HoldsPointer(int pointerId) const {
        for (const auto& pointer : _pointers)
            if (pointer.pointerId == pointerId) return true;
        return false;
    }

    void ProcessPointerDown(const engine::PointerEventData& record, CurrentControlType controlType);
    // Removes the released pointer by its id.
    void ProcessPointerUp(const engine::PointerEventData& record, CurrentControlType controlType);
    // Releases every pointer at once with one OnUp carrying the last one added.
    void ForcePointerUp();

    void OnPointerDown(engine::PointerEventData& eventData) override { ProcessPointerDown(eventData, CurrentControlType::Ui); }
    void OnPointerUp(engine::PointerEventData& eventData) override { ProcessPointerUp(eventData, CurrentControlType::Ui); }

    void SetKeys(std::string downKey, std::string upKey) {
        _downKey = std::move(downKey);
        _upKey = std::move(upKey);
    }
    const std::string& DownKey() const { return _downKey; }
    const std::string& UpKey() const { return _upKey; }

private:
    static const engine::TypeRegistration reflection;
    void FinishPointerUp(const engine::PointerEventData& record);

    std::string _downKey;
    std::string _upKey;
    // Copies of the toolkit's records, in the order their pointers first went down.
    std::vector<engine::PointerEventData> _pointers;
    const engine::PointerEventData* _processPointer = nullptr;
    CurrentControlType _currentControlType = CurrentControlType::None;
};

} // namespace qv
