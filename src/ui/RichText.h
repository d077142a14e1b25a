#pragma once
// The rich-text renderer the screens draw styled texts with: the toolkit text plus a set of
// style bits (strike-through among them) and the mirrored alignment used for right-to-left
// languages. Its content is kept apart from what is drawn, so the style bits can decorate the
// drawn text without changing what callers read back.

#include <string>

#include "platform/ui/text/Text.h"

namespace qv {

enum class FontStyles {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
    Superscript = 128,
    Subscript = 256,
    Highlight = 512,
};

class RichText : public engine::Text {
public:
    // The text as set, without the decoration the style bits add to the drawn text.
    const std::string& Content() const { return _content; }
    void SetContent(std::string value);

    int FontStyleBits() const { return _fontStyles; }
    void SetFontStyleBits(int bits);
    bool HasStyle(FontStyles style) const { return (_fontStyles & static_cast<int>(style)) != 0; }

    // Left and right trade places; centred and justified alignments stay as they are.
    static engine::TextAnchor MirrorAlignment(engine::TextAnchor alignment);

    void Awake() override;

private:
    void ApplyDrawnText();
    std::string _content;
    int _fontStyles = 0;
};

} // namespace qv
