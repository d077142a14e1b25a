#pragma once
// A touch area for drag readers: a keyed pointer listener that tests press and release directly,
// as the UI's input module would.

#include <string>

#include "gameplay/input/CommonInputReader.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/events/PointerEventData.h"
#include "ui/buttons/ButtonPointerListener.h"

namespace qvtest {

struct TouchArea {
    qv::ButtonPointerListener* listener = nullptr;

    explicit TouchArea(const std::string& key = "Touch") {
        listener = engine::GameObject::Create("TouchArea")->AddComponent<qv::ButtonPointerListener>();
        listener->SetKeys(key, key);
    }
    // Points the reader at this area's keys.
    void Feed(qv::CommonInputReader* reader) const {
        reader->_downEventKey = listener->DownKey();
        reader->_upEventKey = listener->UpKey();
    }
    void Press(engine::Vector2 position, int pointerId = 0) const {
        engine::PointerEventData data;
        data.pointerId = pointerId;
        data.position = position;
        listener->ProcessPointerDown(data, qv::ButtonPointerListener::CurrentControlType::Ui);
    }
    void Release(int pointerId = 0, engine::Vector2 position = {0, 0}) const {
        engine::PointerEventData data;
        data.pointerId = pointerId;
        data.position = position;
        listener->ProcessPointerUp(data, qv::ButtonPointerListener::CurrentControlType::Ui);
    }
};

} // namespace qvtest
