/*
 * Fills the consent window with texts that arrive already prepared, wires its buttons and reports
 * acceptance through a callback. Initialize has to run first: it enters the window in a shared
 * list, from which Current takes the newest live one, then sets texts, links and click handlers.
 * The accept click hands control to the callback, while the link buttons just open their
 * addresses. For Hindi a separate block takes the place of the description text. OnDestroy takes
 * the handlers off again.
 */
#include "services/consent/window/GDPRWindowController.h"

#include "QvBuildOptions.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Utf8.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Application.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Text.h"
#include "services/consent/texts/UnicodeToKruti.h"

namespace qv::UCM {

namespace {

// Filled by Initialize, not by a constructor; destroyed windows stay in it as empty references
// until Current clears them.
std::vector<engine::Ref<GDPRWindowController>>& Windows() {
    static std::vector<engine::Ref<GDPRWindowController>> windows;
    return windows;
}

void Show(engine::Text* text, const std::string& value, const std::shared_ptr<engine::Font>& font) {
    if (!text) return;
    if (font) text->font = font;
    text->SetText(value);
    text->SetAllDirty();
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        engine::Utf8::Decode(text, i);
        ++n;
    }
    return n;
}

} // namespace

void GDPRWindowController::Initialize(std::function<void()> onAccept, const std::string& header, const std::string& mainText,
                                      const std::string& termsText, const std::string& privacyText,
                                      const std::string& termsLink, const std::string& privacyLink,
                                      const std::string& acceptText, bool isHindi, bool goesOverflow, bool isThai,
                                      const std::string& companyName, const std::shared_ptr<engine::Sprite>& companyLogo,
                                      const std::shared_ptr<engine::Sprite>& brandLogo, const std::string& isoCode) {
    Windows().emplace_back(this);
    if (engine::Image* logo = logoImage.Get()) {
        // A missing company logo clears the picture, while a missing brand logo below hides its
        // whole object.
        logo->sprite = companyLogo;
        logo->SetAllDirty();
    }
    if (engine::Image* brand = vornImage.Get()) {
        if (brandLogo) {
            brand->sprite = brandLogo;
            brand->SetAllDirty();
        } else {
            brand->gameObject()->SetActive(false);
        }
    }
    engine::Text* texts[] = {_headerTextLegacy.Get(), _gdprTextLegacy.Get(), _termsTextLegacy.Get(), _privacyTextLegacy.Get(),
                             _acceptTextLegacy.Get()};
    // The order must match texts: 0 header, 1 description, 2 terms, 3 privacy, 4 accept. The
    // indices below rely on it.
    std::string values[] = {header, mainText, termsText, privacyText, acceptText};
    if (isHindi) {
        // With the legacy font the texts are converted for it; without it they stay Unicode.
        const bool legacy = hindiFontChankaya != nullptr;
        // The same flag picks font and conversion, since converted text is readable only in the
        // legacy font.
        const auto& font = legacy ? hindiFontChankaya : hindiFont;
        // Index 1 is left out because the Hindi block stands in for the description.
        for (int i : {0, 2, 3, 4}) Show(texts[i], legacy ? UnicodeToKruti::Convert(values[i]) : values[i], font);
        if (HindiBlockController* block = hindiBlockController.Get()) {
            block->gameObject()->SetActive(true);
            block->SetCompanyName(companyName);
        }
        if (texts[1]) texts[1]->gameObject()->SetActive(false);
    } else {
        if (HindiBlockController* block = hindiBlockController.Get()) block->gameObject()->SetActive(false);
        const auto& font = isThai ? thaiFont : defaultFont;
        for (int i = 0; i < 5; ++i) Show(texts[i], values[i], font);
        if (isThai) {
            if (texts[0]) texts[0]->resizeTextMaxSize = 80;
            if (texts[1]) texts[1]->resizeTextMaxSize = 60;
            if (texts[4]) texts[4]->resizeTextMaxSize = 80;
            if (texts[2]) texts[2]->fontSize = 80;
            if (texts[3]) texts[3]->fontSize = 80;
        }
    }
    // Such a description comes with its line breaks already placed, for Arabic in reverse line
    // order; automatic wrapping would add breaks and mix up the reading order.
    if (goesOverflow && texts[1]) {
        texts[1]->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        texts[1]->SetAllDirty();
    }
    _onAccept = std::move(onAccept);
    _termsLink = termsLink;
    _privacyLink = privacyLink;
    // Comes before the new subscriptions, so that a repeated Initialize doesn't make one click
    // call a handler twice. On the first run it does nothing.
    Unsubscribe();
    if (engine::Button* b = _acceptButton.Get()) b->onClick.Subscribe(this, &GDPRWindowController::OnAcceptClicked);
    if (engine::Button* b = _termsButton.Get()) b->onClick.Subscribe(this, &GDPRWindowController::OnTermsClicked);
    if (engine::Button* b = _privacyButton.Get()) b->onClick.Subscribe(this, &GDPRWindowController::OnPrivacyClicked);
    _subscribed = true;
    if (engine::Text* iso = isoIosText.Get()) {
        iso->SetText(isoCode);
#if QV_DEVELOPMENT_TOOLS
        iso->gameObject()->SetActive(false);
#endif
    }
    ActivateEventSystem();
}

void GDPRWindowController::ActivateEventSystem() {
    engine::EventSystem* own = _eventSystem.Get();
    if (!own) return;
    engine::EventSystem* current = engine::EventSystem::current();
    // The comparison with own matters on repeated calls: once enabled it may itself be the current
    // one, and a test for null alone would then switch it off.
    own->SetEnabled(current == nullptr || current == own);
}

engine::Button* GDPRWindowController::AcceptButton() const { return _acceptButton.Get(); }

GDPRWindowController* GDPRWindowController::Current() {
    auto& windows = Windows();
    // Cleared first, as the last entry may be a destroyed window while an older one still lives.
    // The caller doesn't own the returned window.
    std::erase_if(windows, [](const engine::Ref<GDPRWindowController>& w) { return !w; });
    return windows.empty() ? nullptr : windows.back().Get();
}

void GDPRWindowController::OnAcceptClicked() {
    // Once: the callback destroys the window.
    auto accept = std::move(_onAccept);
    // A moved-from function has unspecified content, so it is emptied explicitly; a second click
    // then does nothing.
    _onAccept = nullptr;
    // The local variable keeps the callable alive while the window goes. Touch no member after
    // this call.
    if (accept) accept();
}

void GDPRWindowController::OnTermsClicked() { engine::Application::OpenURL(_termsLink); }
void GDPRWindowController::OnPrivacyClicked() { engine::Application::OpenURL(_privacyLink); }

void GDPRWindowController::Unsubscribe() {
    if (!_subscribed) return;
    // Each button is looked up again, as it may be gone by now; the handlers must mirror those
    // subscribed in Initialize.
    if (engine::Button* b = _acceptButton.Get()) b->onClick.Unsubscribe(this, &GDPRWindowController::OnAcceptClicked);
    if (engine::Button* b = _termsButton.Get()) b->onClick.Unsubscribe(this, &GDPRWindowController::OnTermsClicked);
    if (engine::Button* b = _privacyButton.Get()) b->onClick.Unsubscribe(this, &GDPRWindowController::OnPrivacyClicked);
    _subscribed = false;
}

void GDPRWindowController::OnDestroy() {
    Unsubscribe();
    // Releases whatever the callback has captured when accept was never clicked.
    _onAccept = nullptr;
}

void HindiBlockController::SetCompanyName(const std::string& name) {
    engine::Log::Info("TADAA!");
    // Counted in code points, since a Devanagari letter takes three bytes in UTF-8: 11 choose the
    // short block, 12 the long one.
    const bool isLong = CharacterCount(name) >= LongNameLength;
    if (engine::GameObject* shortBlock = shortCompanyNameBlock.Get()) shortBlock->SetActive(!isLong);
    if (engine::GameObject* longBlock = longCompanyNameBlock.Get()) longBlock->SetActive(isLong);
    if (engine::Text* view = (isLong ? longCompanyNameTextView : shortCompanyNameTextView).Get()) view->SetText(name);
}

void hindiGlyph::Start() {
    // Convert a text once only: the result can hold characters that the table replaces again. "."
    // gives "-", and a second pass would turn that into "&".
    if (engine::Text* text = hindiText.Get(); text && convertForLegacyFont) text->SetText(UnicodeToKruti::Convert(text->text));
}

// Lists the editor's references and fonts; callback, links and the subscription flag are left out,
// as they are set at run time.
QV_REFLECT_TYPE(GDPRWindowController, engine::Behaviour)
    .Field("_headerTextLegacy", &GDPRWindowController::_headerTextLegacy)
    .Field("_gdprTextLegacy", &GDPRWindowController::_gdprTextLegacy)
    .Field("_termsTextLegacy", &GDPRWindowController::_termsTextLegacy)
    .Field("_privacyTextLegacy", &GDPRWindowController::_privacyTextLegacy)
    .Field("_acceptTextLegacy", &GDPRWindowController::_acceptTextLegacy)
    .Field("_acceptButton", &GDPRWindowController::_acceptButton)
    .Field("_termsButton", &GDPRWindowController::_termsButton)
    .Field("_privacyButton", &GDPRWindowController::_privacyButton)
    .Field("_eventSystem", &GDPRWindowController::_eventSystem)
    .Field("thaiFont", &GDPRWindowController::thaiFont)
    .Field("hindiFontChankaya", &GDPRWindowController::hindiFontChankaya)
    .Field("hindiFont", &GDPRWindowController::hindiFont)
    .Field("defaultFont", &GDPRWindowController::defaultFont)
    .Field("hindiBlockController", &GDPRWindowController::hindiBlockController)
    .Field("logoImage", &GDPRWindowController::logoImage)
    .Field("vornImage", &GDPRWindowController::vornImage)
    .Field("isoIosText", &GDPRWindowController::isoIosText);

QV_REFLECT_TYPE(HindiBlockController, engine::Behaviour)
    .Field("shortCompanyNameBlock", &HindiBlockController::shortCompanyNameBlock)
    .Field("longCompanyNameBlock", &HindiBlockController::longCompanyNameBlock)
    .Field("shortCompanyNameTextView", &HindiBlockController::shortCompanyNameTextView)
    .Field("longCompanyNameTextView", &HindiBlockController::longCompanyNameTextView);

QV_REFLECT_TYPE(hindiGlyph, engine::Behaviour)
    .Field("hindiText", &hindiGlyph::hindiText)
    .Field("convertForLegacyFont", &hindiGlyph::convertForLegacyFont);

} // namespace qv::UCM
