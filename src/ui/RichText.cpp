#include "ui/RichText.h"

namespace qv {

void RichText::Awake() {
    engine::Text::Awake();
    // Content files write the drawn text directly; it is the content until set otherwise.
    if (_content.empty() && !text.empty()) _content = text;
}

void RichText::SetContent(std::string value) {
    _content = std::move(value);
    ApplyDrawnText();
}

void RichText::SetFontStyleBits(int bits) {
    _fontStyles = bits;
    const bool bold = HasStyle(FontStyles::Bold), italic = HasStyle(FontStyles::Italic);
    fontStyle = bold && italic ? engine::FontStyle::BoldAndItalic
                : bold         ? engine::FontStyle::Bold
                : italic       ? engine::FontStyle::Italic
                               : engine::FontStyle::Normal;
    ApplyDrawnText();
}

void RichText::ApplyDrawnText() {
    // The toolkit draws strike-through from its tag, so the bit becomes one around the content.
    if (HasStyle(FontStyles::Strikethrough) && !_content.empty()) {
        supportRichText = true;
        SetText("<s>" + _content + "</s>");
    } else {
        SetText(_content);
    }
}

engine::TextAnchor RichText::MirrorAlignment(engine::TextAnchor alignment) {
    using engine::TextAnchor;
    switch (alignment) {
    case TextAnchor::UpperLeft:
        return TextAnchor::UpperRight;
    case TextAnchor::UpperRight:
        return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft:
        return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight:
        return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft:
        return TextAnchor::LowerRight;
    case TextAnchor::LowerRight:
        return TextAnchor::LowerLeft;
    default:
        return alignment;
    }
}

} // namespace qv
