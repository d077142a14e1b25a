// The GDPR window's texts: the language picked from the device, the scripts' preparation, the
// conversion for the legacy Hindi font, and the window's Hindi block.

#include <gtest/gtest.h>

#include "platform/device/DeviceServices.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/SystemInfo.h"
#include "services/consent/CountriesSettings.h"
#include "services/consent/UserConsentManager.h"
#include "services/consent/UserConsentSettings.h"
#include "services/consent/steps/ConsentSteps.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/text/Text.h"
#include "services/consent/texts/ArabicRelayout.h"
#include "services/consent/window/GDPRWindowController.h"
#include "services/consent/texts/TextRtlConverter.h"
#include "services/consent/texts/UnicodeToKruti.h"
#include "services/consent/texts/UserConsentLocalization.h"
#include "support/EngineFixture.h"

using namespace qv::UCM;

namespace {

// The description carries the <companyname> mark, which Description() replaces with the name it is
// given.
UserConsentLanguage Language(const std::string& iso, const std::string& accept) {
    UserConsentLanguage l;
    l.languageIso = iso;
    l.GDPRAcceptButton = accept;
    l.GDPRDescription = "Terms of <companyname>.";
    return l;
}

// Pick() changes the device locale through a static call, so TearDown puts the host's own back for
// the tests that follow.
class ConsentTexts : public qvtest::EngineFixture {
protected:
    void TearDown() override {
        engine::SystemInfo::ResetToHost();
        EngineFixture::TearDown();
    }
    // The locale and the entries have to be in place before OnEnable, which makes the choice.
    // GetLocalization gives a pointer, null when there are no entries, and the code is copied out
    // of it because the texts object ends with this call.
    std::string Pick(const std::vector<std::string>& isos, const std::string& device) {
        engine::SystemInfo::SetDeviceLocale(device);
        UserConsentLocalization texts;
        for (const auto& iso : isos) texts.localizations.push_back(Language(iso, "accept " + iso));
        texts.OnEnable();
        const UserConsentLanguage* l = texts.GetLocalization();
        return l ? l->languageIso : std::string("(none)");
    }
};

TEST_F(ConsentTexts, TheDeviceLocalePicksTheEntryThenTheSameLanguageThenEnglish) {
    struct Case {
        const char* device;
        std::vector<std::string> entries;
        const char* picked;
    };
    // For pt-BR the exact entry wins, then pt-PT by its language part, then en-US. Letter case
    // does not count, and he and iw, the newer and older codes for Hebrew, stand for each other
    // both ways. An empty locale goes to English.
    const Case cases[] = {
        {"pt-BR", {"en-US", "pt-PT", "pt-BR"}, "pt-BR"},
        {"pt-BR", {"en-US", "pt-PT"}, "pt-PT"},
        {"pt-BR", {"de-DE", "en-US"}, "en-US"},
        {"PT-br", {"en-US", "pt-BR"}, "pt-BR"},
        {"zh-Hant-TW", {"en-US", "zh-Hant"}, "zh-Hant"},
        {"he-IL", {"en-US", "iw-IL"}, "iw-IL"},
        {"iw-IL", {"en-US", "he-IL"}, "he-IL"},
        {"hi-IN", {"en-US", "hi"}, "hi"},
        {"", {"en-US", "de-DE"}, "en-US"},
        {"fr-FR", {"de-DE", "hi"}, "de-DE"}, // no English: the first entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        engine::LogCapture log;
        EXPECT_EQ(Pick(c.entries, c.device), c.picked);
    }
    engine::LogCapture log;
    // Called only for the error it logs, where the device's code appears in lower case. Falling
    // back to English is reported, not silent.
    Pick({"en-US"}, "pt-BR");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't find language with iso pt-br!"), 1);
    EXPECT_EQ(Pick({}, "en-US"), "(none)");
}

TEST_F(ConsentTexts, LanguageFlagsAndSetLanguage) {
    UserConsentLocalization texts;
    for (const char* iso : {"en-US", "he-IL", "hi", "th", "ar"}) texts.localizations.push_back(Language(iso, iso));
    // The lookup ignores case, but currentLanguage takes the entry's own spelling, "he-IL". Of the
    // languages tried here, Hebrew and Arabic ask for overflow and Hindi does not.
    texts.SetLanguage("HE-il");
    EXPECT_TRUE(texts.IsOverflowRequired());
    EXPECT_EQ(texts.currentLanguage, "he-IL");
    texts.SetLanguage("hi");
    EXPECT_TRUE(texts.GetIsHindi());
    EXPECT_FALSE(texts.IsOverflowRequired());
    texts.SetLanguage("hi-IN"); // "hi" by its language part
    EXPECT_TRUE(texts.GetIsHindi());
    texts.SetLanguage("th");
    EXPECT_TRUE(texts.GetIsThai());
    texts.SetLanguage("ar");
    EXPECT_TRUE(texts.IsOverflowRequired());
}

TEST_F(ConsentTexts, ScriptsArePreparedForALeftToRightTextComponent) {
    EXPECT_EQ(TextRtlConverter::SwitchRTL(""), "");
    // A plain reversal of the whole text that does not look at the script, so Latin letters are
    // turned round as well. It works on characters: reversing the bytes of the Hebrew sample would
    // break its two-byte letters.
    EXPECT_EQ(TextRtlConverter::SwitchRTL("ab cd"), "dc ba");
    EXPECT_EQ(TextRtlConverter::SwitchRTL("אני מסכים"), "םיכסמ ינא");

    UserConsentLanguage hebrew = Language("he-IL", "אני מסכים");
    EXPECT_EQ(hebrew.Accept(), "םיכסמ ינא");
    // The entry's own description is English here, yet Hebrew is expected: for Hebrew the text
    // does not come from the entry. The Hebrew words are reversed while the company name keeps its
    // reading order.
    const std::string description = hebrew.Description("Quorvalen Studio");
    EXPECT_NE(description.find("רשאמו Quorvalen Studio לש"), std::string::npos) << description;
    // Three breaks make four lines. The breaks are part of the text because a reversed text
    // wrapped by a left-to-right component would end up with its beginning on the last line.
    EXPECT_EQ(std::count(description.begin(), description.end(), '\n'), 3);

    // Outside the right-to-left scripts nothing is reversed: the button text is trimmed at both
    // ends and the description only gets its name filled in.
    UserConsentLanguage english = Language("en-US", "  Accept ");
    EXPECT_EQ(english.Accept(), "Accept");
    EXPECT_EQ(english.Description("Quorvalen Studio"), "Terms of Quorvalen Studio.");

    struct Case {
        const char* text;
        const char* shown;
    };
    // From 18 characters on, the last space becomes a line break: "Privacy policy now" has 18 and
    // breaks before "now", while "Privacy policy no" has 17 and stays whole. A long word without a
    // space is left alone.
    const Case buttons[] = {
        {"Terms of Use", "Terms of Use"},                              // 12
        {"Read the terms here", "Read the terms\nhere"},               // 19
        {"Privacy policy now", "Privacy policy\nnow"},                 // exactly 18
        {"Privacy policy no", "Privacy policy no"},                    // 17
        {"Datenschutzerklärung", "Datenschutzerklärung"},              // long, no space
        {"गोपनीयता नीति पढ़ें अभी", "गोपनीयता नीति पढ़ें\nअभी"}, // counted in characters
    };
    for (const Case& c : buttons) EXPECT_EQ(UserConsentLocalization::BreakLongButtonText(c.text), c.shown) << c.text;
}

TEST_F(ConsentTexts, ApiLevelFromTheSystemDescription) {
    // Reads the digits that follow the first "api-", in either letter case, and stops at the first
    // character that is not a digit: "API-34 (UP1A/123)" gives 34.
    EXPECT_EQ(UserConsentLocalization::AndroidApiVersion("Android OS 14 / API-34 (UP1A/123)"), 34);
    EXPECT_EQ(UserConsentLocalization::AndroidApiVersion("Android OS 6.0 / api-23"), 23);
    EXPECT_EQ(UserConsentLocalization::AndroidApiVersion("Linux 6.1.0"), 0) << "no api- word: no version, nothing thrown";
    EXPECT_EQ(UserConsentLocalization::AndroidApiVersion("API-x API-30"), 0) << "the first api- word counts";
    // Too large for an int, so it counts as no version and gives 0 without throwing.
    EXPECT_EQ(UserConsentLocalization::AndroidApiVersion("API-99999999999999"), 0);
}

TEST_F(ConsentTexts, HindiShortIGoesBeforeItsWholeClusterAndTheRephAfterItsSyllable) {
    struct Case {
        const char* what;
        std::u32string in, out;
    };
    // Unicode stores the short i sign after its consonants, while the legacy font needs its glyph,
    // "f", in front of them. The move goes back over each consonant joined by a virama, so in स्थि
    // it passes थ, the virama and स. It stops at the start of the text: a sign with nothing before
    // it turns into "f" where it stands, and a stray leading virama is not crossed.
    const Case shortI[] = {
        {"after one consonant", U"\u0915\u093F", U"f\u0915"},                                   // कि
        {"after a cluster", U"\u0938\u094D\u0925\u093F", U"f\u0938\u094D\u0925"},               // स्थि
        {"after a three-letter cluster", U"\u0938\u094D\u0924\u094D\u0930\u093F", U"f\u0938\u094D\u0924\u094D\u0930"},
        {"two in a word", U"\u0915\u093F\u0924\u093F", U"f\u0915f\u0924"},
        {"at the very start", U"\u093F\u0915", U"f\u0915"},
        {"a virama at the start", U"\u094D\u0915\u093F", U"\u094Df\u0915"},
    };
    for (const Case& c : shortI) EXPECT_EQ(UnicodeToKruti::MoveShortI(c.in), c.out) << c.what;
    // धर्म: the reph moves behind म; कार्य with a sign after the letter takes the sign along.
    EXPECT_EQ(UnicodeToKruti::MoveReph(U"\u0927\u0930\u094D\u092E"), U"\u0927\u092EZ");
    // The pair र् is taken out and returns as "Z" after the next consonant and its vowel sign:
    // U+0930 U+094D U+092F U+093E becomes U+092F U+093E Z.
    EXPECT_EQ(UnicodeToKruti::MoveReph(U"\u0915\u093E\u0930\u094D\u092F\u093E"), U"\u0915\u093E\u092F\u093EZ");
    EXPECT_EQ(UnicodeToKruti::MoveReph(U"\u0930\u094D\u0915"), U"\u0930\u094D\u0915") << "not at the start of the text";
    // With no letter left to carry the mark, a space takes its place, so the scan ends and does
    // not run past the text.
    EXPECT_EQ(UnicodeToKruti::MoveReph(U"\u0915\u0930\u094D"), U"\u0915 Z") << "nothing after it: ends";

    // Pins the size of the table, so an entry added or lost by accident shows up; a deliberate
    // change to the table has to change this number too.
    EXPECT_EQ(UnicodeToKruti::Table().size(), 170u);
    // Longer sequences have to be replaced before their parts: क्ष gives "{k", but if क् were
    // replaced first, the result would begin with "D". In the same way क् must come before the
    // bare क, or its virama would be left over as "~".
    const std::pair<const char*, const char*> samples[] = {
        {"‘", "^"}, {"।", "A"}, {"०", "å"}, {"१", "ƒ"}, {"क्ष", "{k"}, {"ज्ञ", "K"}, {"श्र", "J"}, {"आ", "vk"},
        {"अ", "v"}, {"क्", "D"}, {"क", "d"}, {"ा", "k"}, {"ी", "h"}, {"े", "s"}, {"्", "~"},
    };
    for (auto [from, to] : samples) EXPECT_EQ(UnicodeToKruti::Convert(from), to) << from;
    // The short i moves first and the letters are replaced afterwards: कि becomes "fd", त "r", ा
    // "k" and ब "c".
    EXPECT_EQ(UnicodeToKruti::Convert("किताब"), "fdrkc");
    // Each short i stops at its own cluster: the first "f" goes before the whole of स्थ, "LFk",
    // and the second only before त, "r".
    EXPECT_EQ(UnicodeToKruti::Convert("स्थिति"), "fLFkfr");
    // Straight quotes are told apart as opening and closing, and each gets its own glyph. The
    // expected literal is split after \x9F because the "b" that follows is a hex digit and would
    // be read as part of the escape.
    EXPECT_EQ(UnicodeToKruti::Convert("'a' \"b\""), "^a* \xC3\x9F" "b\xC3\x9E");
    EXPECT_EQ(UnicodeToKruti::Convert("\u0958"), "d+") << "a precomposed nukta letter";
}

TEST_F(ConsentTexts, ArabicDescriptionIsBrokenAroundTheCompanyAndTheLinesReversed) {
    // Without a shaper installed only the digits change; the re-layout works on what it gets.
    ArabicRelayout::SetShaper(nullptr);
    EXPECT_EQ(ArabicRelayout::Shape("12"), "\u0661\u0662");
    // A shaper that returns its input leaves only the effect of the re-layout visible in the lines
    // below.
    ArabicRelayout::SetShaper([](const std::string& text, bool) { return text; });
    // The text splits into "ab" and " XY cd"; the lines are then written last first, each with its
    // own line end, which gives " XY cd\nab\n".
    EXPECT_EQ(ArabicRelayout::Relayout("ab <companyname> cd", "XY"), " XY cd\nab\n") << "a break before the space before the name";
    // The break falls before the first character, so the first line is empty. Reversed, it comes
    // last and shows as the extra line end.
    EXPECT_EQ(ArabicRelayout::Relayout("<companyname> x", "XY"), "XY x\n\n") << "the name at the start: the break goes first";
    EXPECT_EQ(ArabicRelayout::Relayout("nothing here", "QQ"), "nothing here\n") << "no name, no tah: one line";
    EXPECT_EQ(ArabicRelayout::Relayout("a \u0637b", ""), " \u0637b\na\n") << "broken before the tah";
    ArabicRelayout::SetShaper(nullptr);
}

TEST_F(ConsentTexts, CmpCountriesMatchTheLowerCasedCode) {
    UserConsentSettings settings;
    settings.supportedCountryCodes = {"de", "FR"};
    // The code is lower-cased but the list is not. "DE" becomes "de" and matches, while the listed
    // "FR" is matched by neither spelling. The whole code has to match, so "d" does not find "de".
    const std::pair<const char*, bool> cases[] = {{"de", true}, {"DE", true}, {"De", true}, {"fr", false},
                                                  {"FR", false}, {"d", false}, {"", false}};
    for (auto [code, cmp] : cases) EXPECT_EQ(CmpStep::IsCmpCountry(settings, code), cmp) << code;
    settings.supportedCountryCodes.clear();
    EXPECT_FALSE(CmpStep::IsCmpCountry(settings, "DE")) << "an empty list holds no country";

    qv::Gdpr::CountriesSettings countries;
    // This list compares the code exactly as given, unlike the CMP check above: a caller with "DE"
    // gets false against "de".
    countries._countriesWithPrivacy = {"de"};
    EXPECT_TRUE(countries.ContainsCountry("de"));
    EXPECT_FALSE(countries.ContainsCountry("DE"));
}

} // namespace

namespace {

// Without the settings asset (no pack here) nothing can be asked: an error, and start-up goes on.
class ConsentWithoutSettings : public qvtest::EngineFixture {};

// Finishing does not mean being ready: the callback still has to come so that start-up can go on,
// while IsReady() stays false and the settings entry stays hidden.
TEST_F(ConsentWithoutSettings, TheFlowLogsTheMissingAssetAndFinishes) {
    engine::LogCapture log;
    bool finished = false;
    qv::UserConsentManager::Instance()->StartFlow([&] { finished = true; });
    Frames(3);
    EXPECT_TRUE(finished);
    // Exactly one line: the missing asset is reported once for the flow, not on each frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "[Ravo User Consent Manager] Can't find User Consent Settings under Resources folder!"),
              1);
    EXPECT_FALSE(qv::UserConsentManager::Instance()->IsReady());
    EXPECT_FALSE(qv::UserConsentManager::Instance()->NeedShowCmpButton());
    // The returned operation is complete already, so a caller that waits for it does not hang when
    // there is no window to show.
    EXPECT_TRUE(qv::UserConsentManager::Instance()->ShowGdprCustomUi(true, std::nullopt).IsCompleted());
}

} // namespace

namespace {

class HindiBlock : public qvtest::EngineFixture {};

TEST_F(HindiBlock, ANameOfTwelveCharactersOrMoreGoesIntoTheLongBlock) {
    auto* root = engine::GameObject::Create("HindiBlock");
    auto* block = root->AddComponent<qv::UCM::HindiBlockController>();
    auto* shortBlock = engine::GameObject::Create("Short");
    auto* longBlock = engine::GameObject::Create("Long");
    // SetCompanyName switches the two blocks and fills the text of the one it shows, so both
    // blocks and both texts are connected before the first call.
    block->shortCompanyNameBlock = engine::Ref<engine::GameObject>(shortBlock);
    block->longCompanyNameBlock = engine::Ref<engine::GameObject>(longBlock);
    block->shortCompanyNameTextView = engine::Ref<engine::Text>(shortBlock->AddComponent<engine::Text>());
    block->longCompanyNameTextView = engine::Ref<engine::Text>(longBlock->AddComponent<engine::Text>());
    // The limit lies between 11 and 12 and counts characters, not bytes: कंपनी has 5 characters
    // but 15 bytes in UTF-8, and counting bytes would send it to the long block.
    const std::pair<const char*, bool> cases[] = {{"Eleven Char", false}, {"Twelve Chars", true}, {"कंपनी", false}};
    // One controller takes the names in turn, short, long, short, so each call also has to switch
    // off the block that the previous one left on.
    for (auto [name, isLong] : cases) {
        block->SetCompanyName(name);
        EXPECT_EQ(longBlock->activeSelf(), isLong) << name;
        EXPECT_EQ(shortBlock->activeSelf(), !isLong) << name;
        EXPECT_EQ((isLong ? block->longCompanyNameTextView : block->shortCompanyNameTextView)->text, name);
    }
}

} // namespace
