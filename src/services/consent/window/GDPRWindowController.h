#pragma once
// The game's own GDPR window: header, text, terms and privacy buttons that open their links,
// the accept button, the company's and the brand's logos. Hindi shows its own text block with
// the company name; Thai uses its own font. The window carries its own event system, switched
// on only when no other is on (the screens manager's is off while the game loads).

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Button;
class EventSystem;
class Font;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace qv::UCM {

class HindiBlockController;

class GDPRWindowController : public engine::Behaviour {
public:
    void Initialize(std::function<void()> onAccept, const std::string& header, const std::string& mainText,
                    const std::string& termsText, const std::string& privacyText, const std::string& termsLink,
                    const std::string& privacyLink, const std::string& acceptText, bool isHindi, bool goesOverflow,
                    bool isThai, const std::string& companyName, const std::shared_ptr<engine::Sprite>& companyLogo,
                    const std::shared_ptr<engine::Sprite>& brandLogo, const std::string& isoCode);
    void ActivateEventSystem();
    void OnDestroy() override;

    engine::Button* AcceptButton() const;
    // The window on screen, if any (the newest one).
    static GDPRWindowController* Current();

    // Editor data.
    engine::Ref<engine::Text> _headerTextLegacy, _gdprTextLegacy, _termsTextLegacy, _privacyTextLegacy, _acceptTextLegacy;
    engine::Ref<engine::Button> _acceptButton, _termsButton, _privacyButton;
    engine::Ref<engine::EventSystem> _eventSystem;
    std::shared_ptr<engine::Font> thaiFont;
    // The legacy Hindi display font its texts are converted for; without it Hindi is drawn
    // as Unicode with hindiFont.
    std::shared_ptr<engine::Font> hindiFontChankaya;
    std::shared_ptr<engine::Font> hindiFont;
    std::shared_ptr<engine::Font> defaultFont;
    engine::Ref<HindiBlockController> hindiBlockController;
    engine::Ref<engine::Image> logoImage, vornImage;
    engine::Ref<engine::Text> isoIosText;

private:
    void OnAcceptClicked();
    void OnTermsClicked();
    void OnPrivacyClicked();
    void Unsubscribe();
    std::function<void()> _onAccept;
    std::string _termsLink, _privacyLink;
    bool _subscribed = false;
};

// The Hindi text of the window, in one of two blocks by the company name's length.
class HindiBlockController : public engine::Behaviour {
public:
    static constexpr int LongNameLength = 12;
    void SetCompanyName(const std::string& name);

    engine::Ref<engine::GameObject> shortCompanyNameBlock, longCompanyNameBlock;
    engine::Ref<engine::Text> shortCompanyNameTextView, longCompanyNameTextView;
};

// A Hindi text converted for the legacy Hindi font when it starts (left as Unicode when the
// text's font is not that font).
class hindiGlyph : public engine::Behaviour {
public:
    void Start() override;

    engine::Ref<engine::Text> hindiText;
    bool convertForLegacyFont = false;
};

} // namespace qv::UCM
