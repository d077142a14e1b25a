/*
 * Writes one text to whichever of the plain text, rich text and group members are set. The two
 * setters store the request, translate and format it, and pass the result to SetFinalText, which
 * handles right-to-left languages, writes the targets and hands the string to the members. A
 * language change replays the stored request. Accessors initialise on demand, so a wrapper works
 * before Awake; getters read the plain text first, then the rich text, then the first member.
 */
#include "ui/TextUniversal.h"

#include "platform/localization/LocalizationManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/text/Text.h"
#include "ui/RichText.h"

namespace qv {

namespace {

TextUniversal::FontResolver& Resolver() {
    // A local static is built on first use, so a resolver can be set even during another file's
    // static initialisation.
    static TextUniversal::FontResolver resolver;
    return resolver;
}

// Marks a wrapper as being visited for the length of one call, so that a group reaching
// itself again stops instead of recursing.
class VisitScope {
public:
    // _entered takes the old value before the body sets the flag. A nested scope therefore reports
    // false and leaves the flag for the outermost scope to clear.
    explicit VisitScope(bool& flag) : _flag(flag), _entered(!flag) { _flag = true; }
    ~VisitScope() {
        if (_entered) _flag = false;
    }
    bool Entered() const { return _entered; }

private:
    bool& _flag;
    bool _entered;
};

} // namespace

void TextUniversal::SetFontResolver(FontResolver resolver) {
    Resolver() = std::move(resolver);
}

TextUniversal::TextUniversal() : _isAlignmentWasRTL(engine::LocalizationManager::IsRight2Left()) {}

TextUniversal::~TextUniversal() {
    TryDispose();
}

void TextUniversal::Awake() {
    TryInitialize();
}

void TextUniversal::OnDestroy() {
    TryDispose();
}

void TextUniversal::TryInitialize() {
    if (_isInitialized) return;
    _isLegacyText = static_cast<bool>(_text);
    _isRichText = static_cast<bool>(_richText);
    _isGroupText = !_textsGroup.empty();
    // Held weakly: a destroyed wrapper is skipped even before its destructor unsubscribes.
    _languageSubscription =
        engine::LocalizationManager::OnLocalizeEvent().Subscribe(this, &TextUniversal::OnLanguageChanged);
    // Set before SetText and Refresh, since both call TryInitialize again and would otherwise
    // recurse without end.
    _isInitialized = true;
    if (!_defaultText.empty()) SetText(_defaultText, true);
    Refresh();
}

void TextUniversal::TryDispose() {
    // OnDestroy and the destructor both come here; the cleared flag makes the second call do
    // nothing unless the wrapper was initialised again in between.
    if (!_isInitialized) return;
    engine::LocalizationManager::OnLocalizeEvent().Unsubscribe(_languageSubscription);
    _languageSubscription = 0;
    _isInitialized = false;
}

void TextUniversal::SetComponents(engine::Text* text, RichText* richText) {
    _text = text;
    _richText = richText;
    // TryInitialize derives these flags only once, so they are renewed here for components
    // replaced later. Text already shown is not copied to the new components; they get it with the
    // next write.
    _isLegacyText = static_cast<bool>(_text);
    _isRichText = static_cast<bool>(_richText);
}

void TextUniversal::AddGroupMember(TextUniversal* member) {
    _textsGroup.emplace_back(member);
    _isGroupText = true;
}

void TextUniversal::SetFontTerms(std::string fontAsset, std::string fontMaterial) {
    _fontAsset = std::move(fontAsset);
    _fontMaterial = std::move(fontMaterial);
}

TextUniversal* TextUniversal::FirstMember() const {
    // Only the front slot is considered. If it is empty, the getters return their fallback even
    // when later slots are filled.
    if (!_isGroupText || _textsGroup.empty()) return nullptr;
    return _textsGroup.front().Get();
}

template <typename F> void TextUniversal::ForEachMember(F&& action) {
    if (!_isGroupText) return;
    // If group A lists B and B lists A, a call on A marks A, reaches B, and B skips A because it
    // is marked. The walk uses a copy so that an action may alter the group.
    VisitScope scope(_isVisiting);
    if (!scope.Entered()) return;
    for (const auto& member : std::vector<engine::Ref<TextUniversal>>(_textsGroup))
        if (member && !member->_isVisiting) action(*member);
}

void TextUniversal::SetPlainText(const std::string& text, bool useLocalization) {
    // Drops values left by an earlier formatted request; otherwise a language change would format
    // this text with them.
    _formatValues.reset();
    _currentText = text;
    _isTranslate = useLocalization;
    SetFinalText(useLocalization ? Translate(text) : text);
}

void TextUniversal::SetText(const std::string& text, TextFormatValues values) {
    // The values are kept beside the term so that a language change can fill the new translation
    // with them.
    _formatValues = std::move(values);
    _currentText = text;
    _isTranslate = true;
    SetFinalText(TextFormatValue::Format(Translate(text), *_formatValues));
}

std::string TextUniversal::Translate(const std::string& text) const {
    return engine::LocalizationManager::GetTranslation(text, _isUseRTL, 0, true, false);
}

void TextUniversal::SetFinalText(std::string text) {
    TryInitialize();
    VisitScope scope(_isVisiting);
    if (!scope.Entered()) return;
    if (_isUseRTL) {
        const bool rtl = engine::LocalizationManager::IsRight2Left();
        if (rtl) text = engine::LocalizationManager::ReverseText(text);
        // Must run before _isAlignmentWasRTL is updated, because it uses the old value to tell
        // which of the two stored alignments was applied last.
        ApplyRightToLeftLayout(rtl);
        _isAlignmentWasRTL = rtl;
    }
    if (_isLegacyText && _text) _text->SetText(text);
    if (_isRichText && _richText) _richText->SetContent(text);
    // ForEachMember cannot be used here: its own scope would find the flag already set by this one
    // and visit nobody. Members receive the finished string and keep their own stored request.
    if (_isGroupText) {
        for (const auto& member : std::vector<engine::Ref<TextUniversal>>(_textsGroup))
            if (member && !member->_isVisiting) member->SetFinalText(text);
    }
    // Each member has raised its own event by now. The scope is still open, so a listener that
    // writes to this wrapper has its request stored but not displayed.
    OnTextReset.Invoke();
}

void TextUniversal::ApplyRightToLeftLayout(bool rtl) {
    // Alignment is handled for the rich text only; a plain text just receives the reversed string.
    if (!_isRichText || !_richText) return;
    const engine::TextAnchor current = _richText->alignment;
    if (mInitializeAlignment) {
        // The alignment authored in the editor is the left-to-right one.
        mInitializeAlignment = false;
        _isAlignmentWasRTL = rtl;
        _alignment_LTR = current;
        _alignment_RTL = RichText::MirrorAlignment(current);
    } else {
        // Other code may have changed the alignment since it was last applied: the new one
        // (read on the side last applied) becomes the pair.
        const engine::TextAnchor stored = _isAlignmentWasRTL ? _alignment_RTL : _alignment_LTR;
        // Say left-to-right was applied last with UpperLeft and other code then set UpperRight:
        // UpperRight becomes the left-to-right alignment and its mirror the right-to-left one.
        // Without this check the assignment below would bring UpperLeft back.
        if (current != stored) {
            _alignment_RTL = _isAlignmentWasRTL ? current : RichText::MirrorAlignment(current);
            _alignment_LTR = _isAlignmentWasRTL ? RichText::MirrorAlignment(current) : current;
        }
    }
    _richText->alignment = rtl ? _alignment_RTL : _alignment_LTR;
    _richText->isRightToLeft = rtl;
    _richText->SetLayoutDirty();
}

void TextUniversal::OnLanguageChanged() {
    // Text set without localisation stays as it is; the return also comes before Refresh, so font
    // and material are not looked up again.
    if (!_isTranslate) return;
    // Starts from the stored term, as the displayed string is already translated and perhaps
    // reversed.
    const std::string translated = Translate(_currentText);
    SetFinalText(_formatValues ? TextFormatValue::Format(translated, *_formatValues) : translated);
    Refresh();
}

void TextUniversal::Refresh() {
    TryInitialize();
    if (_isRichText && _richText && !_fontAsset.empty()) {
        const std::string path = engine::LocalizationManager::GetTranslatedAssetPath(_fontAsset);
        // The current font stays when there is no resolver, the path is empty or the resolver
        // returns null.
        if (Resolver() && !path.empty())
            if (std::shared_ptr<engine::Font> font = Resolver()(path)) {
                _richText->font = std::move(font);
                _richText->SetLayoutDirty();
            }
    }
    // Unlike the font, the material goes through SetMaterial and so reaches the plain text and the
    // group members too.
    if (!_fontMaterial.empty())
        SetMaterial(engine::LocalizationManager::GetTranslatedAssetPath(_fontMaterial));
}

std::string TextUniversal::Text() {
    TryInitialize();
    // This is the string as it was written to the target, after translation and any reversal, and
    // not the term.
    if (_isLegacyText && _text) return _text->text;
    if (_isRichText && _richText) return _richText->Content();
    VisitScope scope(_isVisiting);
    TextUniversal* first = FirstMember();
    // A group whose first member is itself finds its own flag set and returns an empty string.
    return scope.Entered() && first && !first->_isVisiting ? first->Text() : std::string();
}

engine::Color TextUniversal::GetColor() {
    TryInitialize();
    if (_isLegacyText && _text) return _text->color;
    if (_isRichText && _richText) return _richText->color;
    VisitScope scope(_isVisiting);
    TextUniversal* first = FirstMember();
    // Fully transparent black stands for "no colour to read".
    return scope.Entered() && first && !first->_isVisiting ? first->GetColor() : engine::Color(0, 0, 0, 0);
}

void TextUniversal::SetColor(engine::Color color) {
    TryInitialize();
    if (_isLegacyText && _text) _text->color = color;
    if (_isRichText && _richText) _richText->color = color;
    // A setter writes to every target present, while the getter reads just the first one
    // available.
    ForEachMember([&](TextUniversal& member) { member.SetColor(color); });
}

std::string TextUniversal::GetMaterial() {
    TryInitialize();
    if (_isLegacyText && _text) return _text->material;
    if (_isRichText && _richText) return _richText->material;
    VisitScope scope(_isVisiting);
    TextUniversal* first = FirstMember();
    return scope.Entered() && first && !first->_isVisiting ? first->GetMaterial() : std::string();
}

void TextUniversal::SetMaterial(const std::string& material) {
    TryInitialize();
    if (_isLegacyText && _text) _text->material = material;
    if (_isRichText && _richText) _richText->material = material;
    ForEachMember([&](TextUniversal& member) { member.SetMaterial(material); });
}

float TextUniversal::Width() {
    TryInitialize();
    if (_isLegacyText && _text) return _text->PreferredWidth();
    if (_isRichText && _richText) return _richText->PreferredWidth();
    VisitScope scope(_isVisiting);
    TextUniversal* first = FirstMember();
    // A group reports its first member's width, not the widest.
    return scope.Entered() && first && !first->_isVisiting ? first->Width() : 0.f;
}

void TextUniversal::SetStrikeThrough(bool isStrikeThrough) {
    TryInitialize();
    // Plain texts and group members are left untouched.
    if (!_isRichText || !_richText) return;
    constexpr int strike = static_cast<int>(FontStyles::Strikethrough);
    const int bits = _richText->FontStyleBits();
    _richText->SetFontStyleBits(isStrikeThrough ? (bits | strike) : (bits & ~strike));
}

// The three kind flags are not registered; TryInitialize derives them from the registered
// references.
const engine::TypeRegistration TextUniversal::reflection =
    engine::TypeBuilder<TextUniversal, engine::Behaviour>()
        .Field("_text", &TextUniversal::_text)
        .Field("_richText", &TextUniversal::_richText)
        .Field("_textsGroup", &TextUniversal::_textsGroup)
        .Field("_isUseRTL", &TextUniversal::_isUseRTL)
        .Field("_defaultText", &TextUniversal::_defaultText)
        .Field("_fontAsset", &TextUniversal::_fontAsset)
        .Field("_fontMaterial", &TextUniversal::_fontMaterial)
        .Field("mInitializeAlignment", &TextUniversal::mInitializeAlignment)
        .Field("_alignment_RTL", &TextUniversal::_alignment_RTL)
        .Field("_alignment_LTR", &TextUniversal::_alignment_LTR);

} // namespace qv
