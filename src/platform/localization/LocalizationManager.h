#pragma once
// The game's languages and their term tables, the current language (taken from the device
// locale until the player picks one, then kept in the data folder), its change event, term
// parameters, right-to-left handling and translated assets (sprites, fonts, materials named
// by a term whose translation is an asset path).
//
// A term table is JSON content, one file per language:
//   {"language": "Hebrew", "code": "he", "rtl": true, "enabled": true,
//    "terms": {"Menu/Play": "...", "Shop/Flag": "Sprites/Flags/he"}}
// "rtl" defaults from the code (ar, he, fa, ur, ...), "enabled" to true. Loading a second
// table of the same code adds its terms to the first.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {

struct LanguageInfo {
    std::string name;
    std::string code;
    bool rightToLeft = false;
    bool enabled = true;
};

class LocalizationManager {
public:
    using ParameterSource = std::function<std::optional<std::string>(const std::string& name)>;
    using AssetResolver = std::function<std::shared_ptr<Object>(const std::string& path, const std::string& typeName)>;

    // False (with an error naming the source and what is wrong) when the text is not a table;
    // a table with some bad terms loads the good ones and logs the others.
    static bool LoadFromJson(const std::string& jsonText, const std::string& sourceName = "<json>");
    static bool LoadFromFile(const std::string& path);

    static const std::vector<LanguageInfo>& Languages();
    // Names of the languages, the disabled ones left out unless asked for.
    static std::vector<std::string> GetAllLanguages(bool skipDisabled = true);
    static std::vector<std::string> GetAllLanguagesCode(bool skipDisabled = true);
    static bool HasLanguage(const std::string& nameOrCode);

    // Picked on first use: the saved choice, else the device locale ("pt-BR" matches "pt-BR",
    // then "pt"), else the first enabled language. Empty while no table is loaded.
    static std::string CurrentLanguage();
    static std::string CurrentLanguageCode();
    // Switches by name or code, saves the choice and raises the change event once. Unknown
    // languages are logged and ignored; the current language changes nothing.
    static bool SetCurrentLanguage(const std::string& nameOrCode);
    static Event<>& OnLocalizeEvent();
    static bool IsRight2Left();

    // The term in the current language (or `overrideLanguage`), falling back to the first
    // loaded language that has it; empty for an unknown term. With fixForRTL and a
    // right-to-left language the text is prepared for left-to-right display (ApplyRTLfix).
    static std::string GetTranslation(const std::string& term, bool fixForRTL = true, int maxLineLengthForRTL = 0,
                                      bool ignoreRTLnumbers = true, bool applyParameters = false,
                                      const std::string& overrideLanguage = "");
    static bool TryGetTranslation(const std::string& term, std::string& translation, bool fixForRTL = true,
                                  int maxLineLengthForRTL = 0, bool ignoreRTLnumbers = true,
                                  bool applyParameters = false, const std::string& overrideLanguage = "");
    static bool HasTerm(const std::string& term);

    // "{[NAME]}" parameters: filled from the given source or else the sources registered here
    // (first answer wins); parameters no source knows stay as they are. With localised
    // parameters allowed, a value that is itself a term is replaced by its translation.
    static void AddParameterSource(ParameterSource source);
    static void ClearParameterSources();
    static std::string ApplyLocalizationParams(const std::string& text, const ParameterSource& extra = nullptr,
                                               bool allowLocalizedParameters = true);
    // Composite format: "{0}", "{1:F2}" (the format part is ignored) take the arguments in
    // order, "{{" and "}}" are braces; a placeholder without an argument stays as written.
    static std::string Format(const std::string& format, const std::vector<std::string>& args);

    // Each line's characters in reverse order, line breaks kept.
    static std::string ReverseText(const std::string& text);
    // Reverses each line for left-to-right display of right-to-left text, keeping runs of
    // digits readable (when ignoreNumbers), mirroring brackets and keeping rich-text tags
    // whole and correctly nested; lines longer than maxLineLength (when positive) are first
    // wrapped at spaces.
    static std::string ApplyRTLfix(const std::string& text, int maxLineLength = 0, bool ignoreNumbers = true);

    // The translation of the term read as an asset path, loaded through the resolver that the
    // resource loader installs (nullptr without one, or when the asset is of another type).
    static std::string GetTranslatedAssetPath(const std::string& term);
    static void SetAssetResolver(AssetResolver resolver);
    template <typename T> static std::shared_ptr<T> GetTranslatedObject(const std::string& term) {
        return std::dynamic_pointer_cast<T>(ResolveAsset(term, SimpleTypeName<T>()));
    }

    // Where the chosen language is kept. By default a file "language" under the persistent
    // data folder; the settings store may install its own pair.
    static void SetLanguageStore(std::function<std::string()> load, std::function<void(const std::string&)> save);

    // Forgets tables, the current language, sources and hooks (tests, content reloads).
    static void Reset();

private:
    static std::shared_ptr<Object> ResolveAsset(const std::string& term, const std::string& typeName);
};

} // namespace engine
