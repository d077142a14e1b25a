/*
 * Keeps a rectangle's width equal to a text's width by listening to the text's OnTextReset event.
 * Awake and Setup both lead to Subscribe, and each reset then runs Refresh until OnDestroy or
 * another Setup drops the listener.
 */
#include "ui/layout/AutoSizeText.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/TextUniversal.h"

namespace qv {

void AutoSizeText::Awake() { Subscribe(); }

void AutoSizeText::OnDestroy() { Unsubscribe(); }

void AutoSizeText::Setup(engine::RectTransform* resizeRect, TextUniversal* text) {
    Unsubscribe();
    _resizeRect = resizeRect;
    _text = text;
    Subscribe();
}

void AutoSizeText::Subscribe() {
    // A held token means a listener is already in place, so Awake after Setup does not add a
    // second one.
    if (!_text || _token) return;
    engine::Ref<AutoSizeText> self(this);
    _token = _text->OnTextReset.Subscribe([self]() {
        if (self) self->Refresh();
    });
    // The token belongs to this text's event, so the text is remembered apart from _text, which
    // can be replaced.
    _subscribed = _text;
}

void AutoSizeText::Unsubscribe() {
    if (_subscribed && _token) _subscribed->OnTextReset.Unsubscribe(_token);
    _token = 0;
    _subscribed = nullptr;
}

void AutoSizeText::Refresh() {
    if (!_resizeRect || !_text) return;
    _resizeRect->SetSizeDelta({_text->Width(), _resizeRect->sizeDelta().y});
}

const engine::TypeRegistration AutoSizeText::reflection = engine::TypeBuilder<AutoSizeText, engine::Behaviour>()
                                                              .Field("_resizeRect", &AutoSizeText::_resizeRect)
                                                              .Field("_text", &AutoSizeText::_text);

} // namespace qv
