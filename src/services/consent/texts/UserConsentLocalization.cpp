/*
 * Chooses one language entry and hands out its texts ready for display. OnEnable or SetLanguage
 * fixes currentLanguage; each getter then calls GetLocalization, which searches the table again by
 * that code, and the entry prepares the stored text for its script. Codes are compared in lower
 * case, with the two Hebrew codes treated as one. When the table is empty the text getters return
 * an empty string and the flags are false.
 */
#include "services/consent/texts/UserConsentLocalization.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/device/DeviceServices.h"
#include "platform/device/system/SystemServices.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Utf8.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/SystemInfo.h"
#include "services/consent/texts/ArabicRelayout.h"
#include "services/consent/texts/TextRtlConverter.h"

namespace qv::UCM {

namespace {

constexpr const char* Tag = "[Ravo User Consent Manager] ";

std::string Lower(std::string text) {
    // tolower is undefined for most negative values, and UTF-8 bytes above 127 are negative where
    // char is signed; hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string LanguagePart(const std::string& iso) {
    std::string part = Lower(iso.substr(0, iso.find('-')));
    // Hebrew goes by two codes: the current "he" and the older "iw" some phones still report.
    if (part == "iw") part = "he";
    return part;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // The search goes on after the inserted text, so a company name that contains the searched
    // text isn't replaced again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Hebrew's own description, kept in display order like the rest of its texts.
const char* const HebrewDescription[] = {"ינא ,וז היצקילפאב שומיש ידי לע", "שומישה יאנתל יתמכסה תא עיבמ",
                                         "רשאמו Ravo Games לש", ".תויטרפה תוינידמ תא יתארקש"};

} // namespace

// Compared exactly, case included: an entry coded "ar-SA" would not count as Arabic here, nor
// "th-TH" as Thai. Hebrew goes by its language part instead.
bool UserConsentLanguage::IsArabic() const { return languageIso == ArabicIso; }
bool UserConsentLanguage::IsThai() const { return languageIso == ThaiIso; }
bool UserConsentLanguage::IsHebrew() const { return LanguagePart(languageIso) == "he"; }
bool UserConsentLanguage::IsHindi() const { return languageIso == HindiIso; }

bool UserConsentLanguage::FallbackIso(const std::string& iso) const { return LanguagePart(iso) == LanguagePart(languageIso); }

std::string UserConsentLanguage::Prepare(const std::string& text) const {
    if (IsArabic()) return ArabicRelayout::Shape(text);
    // Stored in display order: reversed here for a text component that lays out left to right.
    if (IsHebrew()) return TextRtlConverter::SwitchRTL(text);
    return Trim(text);
}

std::string UserConsentLanguage::Header() const { return Prepare(GDPRHeader); }
std::string UserConsentLanguage::Accept() const { return Prepare(GDPRAcceptButton); }
std::string UserConsentLanguage::Terms() const { return Prepare(GDPRTermsButton); }
std::string UserConsentLanguage::Privacy() const { return Prepare(GDPRPrivacyButton); }

std::string UserConsentLanguage::Description(const std::string& companyName) const {
    // GDPRDescription isn't read for Hebrew. The fixed lines skip SwitchRTL, which would also turn
    // round the inserted company name and the order of the lines.
    if (IsHebrew()) {
        std::string text;
        for (std::size_t i = 0; i < std::size(HebrewDescription); ++i) {
            if (i > 0) text += '\n';
            text += ReplaceAll(HebrewDescription[i], "Ravo Games", companyName);
        }
        return text;
    }
    // Relayout gets the text with the placeholder still in it, since it breaks the lines around
    // the name.
    if (IsArabic()) return ArabicRelayout::Relayout(GDPRDescription, companyName);
    return Trim(ReplaceAll(GDPRDescription, PlaceholderCompany, companyName));
}

// ---- the asset ----

int UserConsentLocalization::AndroidApiVersion(const std::string& operatingSystem) {
    std::istringstream words(operatingSystem);
    std::string word;
    int version = 0;
    while (words >> word) {
        // The first word that starts with "api-" decides, even when its number is unusable and the
        // result stays 0.
        if (Lower(word).rfind("api-", 0) != 0) continue;
        const std::string number = word.substr(4);
        // Digits only and five at most, so stoi can neither throw nor overflow. "API-34" gives 34,
        // "API-34)" gives 0.
        if (!number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
            number.size() < 6)
            version = std::stoi(number);
        break;
    }
    engine::Log::Info(std::string(Tag) + "Android system ver: " + std::to_string(version));
    return version;
}

std::string UserConsentLocalization::GetLanguageIso() const {
    // Called for its log line only; the version has no effect on the language.
    AndroidApiVersion(engine::SystemInfo::operatingSystem());
    std::string locale;
    if (const auto identity = engine::DeviceServices::Identity())
        locale = identity->Locale();
    else
        engine::Log::Info(std::string(Tag) + "Android native class is null");
    if (locale.empty()) engine::Log::Info(std::string(Tag) + "locale null");
    engine::Log::Info(std::string(Tag) + "Android lang: " + locale);
    // "zh-Hant-TW" keeps "zh-Hant".
    std::string code = locale;
    // In "zh-Hant-TW" the dashes stand at 2 and 7, so the first 7 characters stay. "en-US" has one
    // dash and is kept whole.
    if (std::count(code.begin(), code.end(), '-') >= 2) {
        const std::size_t second = code.find('-', code.find('-') + 1);
        code = code.substr(0, second);
    }
    code = Lower(code);
    engine::Log::Info(std::string(Tag) + "Lang ISO " + code);
    return code;
}

int UserConsentLocalization::Find(const std::string& lowerIso) const {
    // Brings both Hebrew codes to one form and keeps the rest: "iw-il" becomes "he-il". For a code
    // without "-", min turns npos into size(), where substr gives an empty string instead of
    // throwing.
    const std::string wanted = LanguagePart(lowerIso) + lowerIso.substr(std::min(lowerIso.size(), lowerIso.find('-')));
    for (std::size_t i = 0; i < localizations.size(); ++i) {
        const std::string iso = Lower(localizations[i].languageIso);
        if (iso == lowerIso || LanguagePart(iso) + iso.substr(std::min(iso.size(), iso.find('-'))) == wanted)
            return static_cast<int>(i);
    }
    // A second loop, so that a full match anywhere in the table wins over a mere language match:
    // "pt-br" must find a later "pt-BR" before an earlier "pt-PT". Here the first entry of the
    // language is taken, so "en-gb" finds "en-US".
    for (std::size_t i = 0; i < localizations.size(); ++i)
        if (localizations[i].FallbackIso(lowerIso)) return static_cast<int>(i);
    return -1;
}

// After a match currentLanguage keeps the device's lower-case code, such as "en-gb", not the
// entry's own; later lookups match it again. The fallbacks overwrite it.
void UserConsentLocalization::OnEnable() {
    currentLanguage = GetLanguageIso();
    int index = Find(Lower(currentLanguage));
    if (index < 0) {
        engine::Log::Error(std::string(Tag) + "Can't find language with iso " + currentLanguage + "!");
        currentLanguage = EnglishIso;
        index = Find(Lower(currentLanguage));
    }
    // A table without English falls back to its first entry.
    if (index < 0 && !localizations.empty()) {
        index = 0;
        currentLanguage = localizations.front().languageIso;
    }
    // With an empty table the index is 0 although no entry exists, so check localizations before
    // using it.
    currentLanguageIndex = std::max(0, index);
}

void UserConsentLocalization::SetLanguage(const std::string& iso) {
    const int index = Find(Lower(iso));
    if (index < 0) {
        engine::Log::Error(std::string(Tag) + "Can't find language with iso " + iso + "!");
        return;
    }
    currentLanguage = localizations[static_cast<std::size_t>(index)].languageIso;
    currentLanguageIndex = index;
}

const UserConsentLanguage* UserConsentLocalization::GetLocalization() const {
    if (localizations.empty()) return nullptr;
    // Goes by currentLanguage, not by currentLanguageIndex; an unknown code leads to English, then
    // to the first entry. The returned pointer leads into the vector and may dangle once
    // localizations is changed.
    int index = Find(Lower(currentLanguage));
    if (index < 0) index = Find(Lower(EnglishIso));
    return &localizations[static_cast<std::size_t>(std::max(0, index))];
}

std::string UserConsentLocalization::BreakLongButtonText(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        engine::Utf8::Decode(text, i);
        ++characters;
    }
    std::string out = text;
    if (characters >= 18) {
        // A space byte never occurs inside a multi-byte UTF-8 character, so a byte search is
        // enough. "Terms and Conditions" has 20 characters, and "Conditions" moves to a second
        // line; a text without a space stays on one.
        const std::size_t space = out.rfind(' ');
        if (space != std::string::npos) out[space] = '\n';
    }
    return Trim(out);
}

// The unnamed flag of these getters has no effect on the text.
std::string UserConsentLocalization::GetGDPRHeaderLocalized(bool) const {
    const auto* l = GetLocalization();
    return l ? l->Header() : std::string();
}
std::string UserConsentLocalization::GetGDPRDescriptionLocalized(const std::string& companyName, bool) const {
    const auto* l = GetLocalization();
    return l ? l->Description(companyName) : std::string();
}
std::string UserConsentLocalization::GetGDPRTermsButtonTextLocalized(bool) const {
    const auto* l = GetLocalization();
    return l ? BreakLongButtonText(l->Terms()) : std::string();
}
std::string UserConsentLocalization::GetGDPRPrivacyButtonTextLocalized(bool) const {
    const auto* l = GetLocalization();
    return l ? BreakLongButtonText(l->Privacy()) : std::string();
}
std::string UserConsentLocalization::GetAcceptText(bool) const {
    const auto* l = GetLocalization();
    return l ? Trim(l->Accept()) : std::string();
}
bool UserConsentLocalization::GetIsHindi() const {
    const auto* l = GetLocalization();
    return l && l->IsHindi();
}
bool UserConsentLocalization::GetIsThai() const {
    const auto* l = GetLocalization();
    return l && l->IsThai();
}
bool UserConsentLocalization::IsOverflowRequired() const {
    const auto* l = GetLocalization();
    return l && l->GoesOverflow();
}

// The strings are registered apart from the C++ identifiers: renaming a member doesn't rename its
// field here.
QV_REFLECT_RECORD(UserConsentLanguage)
    .Field("languageIso", &UserConsentLanguage::languageIso)
    .Field("GDPRDescription", &UserConsentLanguage::GDPRDescription)
    .Field("GDPRAcceptButton", &UserConsentLanguage::GDPRAcceptButton)
    .Field("GDPRHeader", &UserConsentLanguage::GDPRHeader)
    .Field("GDPRTermsButton", &UserConsentLanguage::GDPRTermsButton)
    .Field("GDPRPrivacyButton", &UserConsentLanguage::GDPRPrivacyButton);

QV_REFLECT_TYPE(UserConsentLocalization, engine::ScriptableObject)
    .Field("localizations", &UserConsentLocalization::localizations)
    .Field("currentLanguage", &UserConsentLocalization::currentLanguage)
    .Field("currentLanguageIndex", &UserConsentLocalization::currentLanguageIndex);

} // namespace qv::UCM
