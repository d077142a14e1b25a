#pragma once
// The GDPR window's texts per language ("UserConsentLocalization" at the resource root) and
// the choice of the player's language from the device locale, with English as the fallback.
// Each text is prepared for its script before it is shown: Hebrew is stored in display order
// and reversed here, Arabic is shaped and re-laid out, the rest trimmed.

#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace qv::UCM {

class UserConsentLanguage {
public:
    static constexpr const char* PlaceholderCompany = "<companyname>";
    static constexpr const char* ArabicIso = "ar";
    static constexpr const char* ThaiIso = "th";
    static constexpr const char* HebrewIso = "iw-IL";
    static constexpr const char* HindiIso = "hi";

    bool IsArabic() const;
    bool IsThai() const;
    // "he" and the older "iw", with or without a country.
    bool IsHebrew() const;
    bool IsHindi() const;
    bool GoesOverflow() const { return IsArabic() || IsHebrew(); }
    // The language part (before the first "-") of iso equals this entry's.
    bool FallbackIso(const std::string& iso) const;

    std::string Header() const;
    std::string Accept() const;
    std::string Terms() const;
    std::string Privacy() const;
    std::string Description(const std::string& companyName) const;

    // Authored data.
    std::string languageIso;
    std::string GDPRDescription;
    std::string GDPRAcceptButton;
    std::string GDPRHeader;
    std::string GDPRTermsButton;
    std::string GDPRPrivacyButton;

private:
    std::string Prepare(const std::string& text) const;
};

class UserConsentLocalization : public engine::ScriptableObject {
public:
    static constexpr const char* EnglishIso = "en-US";

    // Picks the language from the device (done when the manager loads the asset).
    void OnEnable();
    std::string GetLanguageIso() const;
    std::string GetCurrentLanguage() const { return GetLanguageIso(); }
    void SetLanguage(const std::string& iso);
    // The current language's entry; null only when the asset has no entry at all.
    const UserConsentLanguage* GetLocalization() const;

    std::string GetGDPRHeaderLocalized(bool fromSettings) const;
    std::string GetGDPRDescriptionLocalized(const std::string& companyName, bool fromSettings) const;
    std::string GetGDPRTermsButtonTextLocalized(bool forceNotNative) const;
    std::string GetGDPRPrivacyButtonTextLocalized(bool forceNotNative) const;
    std::string GetAcceptText(bool fromSettings) const;
    bool GetIsHindi() const;
    bool GetIsThai() const;
    bool IsOverflowRequired() const;
    // The API level in the operating-system description ("... API-34 ..."), 0 when it has none.
    static int AndroidApiVersion(const std::string& operatingSystem);

    // A button text of 18 characters or more gets its last space turned into a line break.
    static std::string BreakLongButtonText(const std::string& text);

    // Authored data.
    std::vector<UserConsentLanguage> localizations;
    std::string currentLanguage;
    int currentLanguageIndex = 0;

private:
    // The entry for a lower-case code: exact, else the same language; -1 when none.
    int Find(const std::string& lowerIso) const;
};

} // namespace qv::UCM
