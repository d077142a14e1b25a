#pragma once
// Every text of the screens is reached through this wrapper: it drives a plain toolkit text, a
// rich text, a group of further wrappers or any mix of them, translates terms into the current
// language, replays the last request (formats included) when the language changes, lays
// right-to-left languages out and swaps the rich text's font and the material per language.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/ui/layout/LayoutInterfaces.h"
#include "ui/TextFormatValue.h"

namespace engine {
class Font;
class Text;
struct TypeRegistration;
} // namespace engine

namespace qv {

class RichText;

class TextUniversal : public engine::Behaviour {
public:
    // Fonts are not content assets, so the font a term's translation names (a path) is loaded
    // by this hook; without one the rich text keeps its font.
    using FontResolver = std::function<std::shared_ptr<engine::Font>(const std::string& path)>;
    static void SetFontResolver(FontResolver resolver);

    engine::Event<> OnTextReset;

    // Only a real bool picks this form, so SetText(term, {7}) formats instead of converting.
    template <typename B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
    void SetText(const std::string& text, B useLocalization) {
        SetPlainText(text, useLocalization);
    }
    // The text is a term whose translation is a composite format filled with the values.
    void SetText(const std::string& text, TextFormatValues values);

    std::string Text();
    engine::Color GetColor();
    void SetColor(engine::Color color);
    std::string GetMaterial();
    void SetMaterial(const std::string& material);
    float Width();
    // Rich text only; the other style bits are kept.
    void SetStrikeThrough(bool isStrikeThrough);
    void Refresh();

    // Editor data, set in code by screens built without content files.
    void SetComponents(engine::Text* text, RichText* richText);
    void AddGroupMember(TextUniversal* member);
    void SetUseRTL(bool isUseRTL) { _isUseRTL = isUseRTL; }
    void SetDefaultText(std::string term) { _defaultText = std::move(term); }
    void SetFontTerms(std::string fontAsset, std::string fontMaterial);
    bool IsInitialized() const { return _isInitialized; }

    TextUniversal();
    // A wrapper written to before it was ever woken subscribes too, and such a wrapper gets no
    // OnDestroy: the destructor is the one path every wrapper takes.
    ~TextUniversal() override;
    void Awake() override;
    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;

    void SetPlainText(const std::string& text, bool useLocalization);
    void TryInitialize();
    void TryDispose();
    std::string Translate(const std::string& text) const;
    void SetFinalText(std::string text);
    void ApplyRightToLeftLayout(bool rtl);
    void OnLanguageChanged();
    TextUniversal* FirstMember() const;
    template <typename F> void ForEachMember(F&& action);

    engine::Ref<engine::Text> _text;
    engine::Ref<RichText> _richText;
    std::vector<engine::Ref<TextUniversal>> _textsGroup;
    bool _isUseRTL = true;
    std::string _defaultText;
    std::string _fontAsset;
    std::string _fontMaterial;

    bool _isLegacyText = false;
    bool _isRichText = false;
    bool _isGroupText = false;
    bool _isInitialized = false;
    std::optional<TextFormatValues> _formatValues;
    std::string _currentText;
    bool _isTranslate = false;
    bool mInitializeAlignment = true;
    bool _isAlignmentWasRTL = false;
    engine::TextAnchor _alignment_RTL = engine::TextAnchor::UpperRight;
    engine::TextAnchor _alignment_LTR = engine::TextAnchor::UpperLeft;
    engine::SubscriptionToken _languageSubscription = 0;
    // Guards against a group that lists itself (or a cycle of groups) recursing for ever.
    mutable bool _isVisiting = false;
};

} // namespace qv
