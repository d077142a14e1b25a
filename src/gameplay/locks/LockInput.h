#pragma once
// How a lock part listens to its drag reader: initialise it and take its press and release,
// then let go of both and dispose it. The part names its handlers OnReaderPointerDown and
// InputReaderOnOnPointerUpEvent.

#include "gameplay/input/CommonInputReader.h"

namespace qv::LockInput {

template <typename T> void Connect(CommonInputReader* reader, T* receiver) {
    if (!reader) return;
    reader->Initialize();
    reader->OnPointerDownEvent.Subscribe(receiver, &T::OnReaderPointerDown);
    reader->OnPointerUpEvent.Subscribe(receiver, &T::InputReaderOnOnPointerUpEvent);
}

template <typename T> void Disconnect(CommonInputReader* reader, T* receiver) {
    if (!reader) return;
    reader->OnPointerDownEvent.Unsubscribe(engine::Action<engine::Vector2>(receiver, &T::OnReaderPointerDown));
    reader->OnPointerUpEvent.Unsubscribe(engine::Action<>(receiver, &T::InputReaderOnOnPointerUpEvent));
    reader->Dispose();
}

} // namespace qv::LockInput
