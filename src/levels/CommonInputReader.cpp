/*
 * Pairs each pointer-down event with one pointer-up event: the two flags drop repeated begin and
 * end calls.
 */
#include "levels/CommonInputReader.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void CommonInputReader::Initialize() { _isInitialized = true; }

void CommonInputReader::Dispose() {
    if (!_isInitialized) return;
    // Cleared before the drag ends, so a listener of the up event cannot begin a new drag on this
    // reader.
    _isInitialized = false;
    EndDrag();
}

void CommonInputReader::BeginDrag(engine::Vector2 position) {
    if (!_isInitialized || _isDragging) return;
    _isDragging = true;
    OnPointerDownEvent.Invoke(position.x, position.y);
}

void CommonInputReader::EndDrag() {
    if (!_isDragging) return;
    _isDragging = false;
    OnPointerUpEvent.Invoke();
}

const engine::TypeRegistration CommonInputReader::reflection = engine::TypeBuilder<CommonInputReader, engine::Behaviour>();

} // namespace qv
