/*
 * Holds the texts of every loaded language and turns a term into the text to show. Loading fills a
 * language list and one term table per language, all kept in a single shared State. The language
 * in use is picked at the first question about it, from the saved choice, the device locale or the
 * load order, and stays until it is set or everything is reset. A lookup tries that language, then
 * the others, then fills in parameters and last reorders right-to-left text for a renderer that
 * draws left to right. Languages should therefore be loaded, and a custom store set, before the
 * first lookup.
 */
#include "platform/localization/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/SystemInfo.h"

namespace engine {

namespace {

// The tables are keyed by the code exactly as LanguageInfo holds it, so a lookup must go through a
// LanguageInfo and not through a caller's spelling.
struct State {
    std::vector<LanguageInfo> languages;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> tables; // code -> term -> text
    std::string current; // code; empty until picked
    // Asked in the order they were added; the first one with a value wins.
    std::vector<LocalizationManager::ParameterSource> sources;
    LocalizationManager::AssetResolver resolver;
    // When load or save is empty, that direction uses the file at DefaultStorePath instead.
    std::function<std::string()> load;
    std::function<void(const std::string&)> save;
    std::set<std::string> reportedMissing;
    Event<> changed;
};

// A function-local static is built on first use, so calls made while other static objects are
// being initialised still find it ready.
State& S() {
    static State state;
    return state;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative for UTF-8 bytes, hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "pt-BR" and "pt_BR" both give "pt". Without a separator the search returns npos and the whole
// code is kept.
std::string LanguagePart(const std::string& code) { return Lower(code.substr(0, code.find_first_of("-_"))); }

// Only the starting value for a new language; an "rtl" entry in its JSON overrides it. Regional
// codes count too: "ar-EG" is looked up as "ar".
bool DefaultRightToLeft(const std::string& code) {
    static const std::set<std::string> rtl{"ar", "he", "iw", "fa", "ur", "yi", "ps", "sd", "ug", "dv", "ckb"};
    return rtl.count(LanguagePart(code)) > 0;
}

// Ignores case, and the first match in load order wins. The pointer leads into the languages
// vector, so it must not be kept across a load that adds a language or across Reset.
const LanguageInfo* FindLanguage(const std::string& nameOrCode) {
    const std::string key = Lower(nameOrCode);
    for (const auto& l : S().languages)
        if (Lower(l.code) == key || Lower(l.name) == key) return &l;
    return nullptr;
}

// An empty path means there is no data folder; loading and saving then do nothing.
std::filesystem::path DefaultStorePath() {
    const std::string& folder = Application::persistentDataPath();
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / "language";
}

std::string LoadSaved() {
    if (S().load) return S().load();
    const auto path = DefaultStorePath();
    if (path.empty()) return {};
    std::ifstream in(path);
    std::string code;
    // A file that is absent or cannot be opened leaves the code empty, the same as no saved
    // choice.
    std::getline(in, code);
    return code;
}

void Save(const std::string& code) {
    if (S().save) {
        S().save(code);
        return;
    }
    const auto path = DefaultStorePath();
    if (path.empty()) return;
    // With an error code the filesystem calls report failure without throwing. A folder that could
    // not be created shows up below, when the file does not open.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written beside and renamed into place, so a crash never leaves half a name.
    const auto temp = path.string() + ".tmp";
    {
        // The stream lives in this block alone, so the file is closed before it is renamed.
        std::ofstream out(temp, std::ios::trunc);
        out << code << '\n';
        if (!out) {
            Log::Error("LocalizationManager: cannot save the language to " + temp);
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) Log::Error("LocalizationManager: cannot save the language to " + path.string() + ": " + ec.message());
}

// Goes from the most to the least specific choice. With "en" and "de" loaded, nothing saved and
// the locale "de-AT", no code matches exactly, and the second loop picks "de" by its language
// part.
const LanguageInfo* PickInitial() {
    State& s = S();
    // A saved language that has since been disabled is passed over like an unknown one.
    if (const LanguageInfo* saved = FindLanguage(LoadSaved()); saved && saved->enabled) return saved;
    const std::string locale = Lower(SystemInfo::deviceLocale());
    for (const auto& l : s.languages)
        if (l.enabled && Lower(l.code) == locale) return &l;
    for (const auto& l : s.languages)
        if (l.enabled && LanguagePart(l.code) == LanguagePart(locale)) return &l;
    for (const auto& l : s.languages)
        if (l.enabled) return &l;
    // When every language is disabled the first is used all the same; null means none is loaded.
    return s.languages.empty() ? nullptr : &s.languages.front();
}

const LanguageInfo* Current() {
    State& s = S();
    // The pick is stored, so languages loaded later do not change it. While no language is loaded
    // the code stays empty and the next call tries again. A pick is neither saved nor announced
    // through the change event.
    if (s.current.empty()) {
        if (const LanguageInfo* picked = PickInitial()) s.current = picked->code;
    }
    return s.current.empty() ? nullptr : FindLanguage(s.current);
}

// UTF-8 text split into characters (code points kept as their byte sequences). Broken
// sequences pass through byte by byte, so nothing is lost.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte tell the length: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >>
        // 4 is 0xE, so three; 0xF0 >> 3 is 0x1E, so four. Anything else, such as a stray
        // continuation byte, passes as one.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text would read past it below.
        if (i + len > text.size()) len = 1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                // Only the first byte is taken, so the bytes after it are examined afresh and a
                // valid character among them is still found whole.
                len = 1;
                break;
            }
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// Gives at least one line, even for empty text, and keeps a trailing empty one: "a\n" becomes "a"
// and "". JoinLines therefore restores the text exactly.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

// Greedy wrapping by words. Runs of whitespace shrink to one space, and a word longer than
// maxLength is not cut but gets a line of its own.
std::string Wrap(const std::string& line, int maxLength) {
    std::istringstream words(line);
    std::string word, current, out;
    while (words >> word) {
        // Counted in characters, not bytes, plus one for the joining space. With a limit of 5, "aa
        // bb cc" reaches 2 + 2 + 1 = 5 at "bb", which fits, and 5 + 2 + 1 = 8 at "cc", which
        // starts a new line.
        const int length = static_cast<int>(Characters(current).size() + Characters(word).size()) + (current.empty() ? 0 : 1);
        if (!current.empty() && length > maxLength) {
            out += current + '\n';
            current.clear();
        }
        current += (current.empty() ? "" : " ") + word;
    }
    return out + current;
}

// Accepts single-byte digits only; a multi-byte character is never one.
bool IsDigitLike(const std::string& ch) {
    return ch.size() == 1 && (std::isdigit(static_cast<unsigned char>(ch[0])) != 0);
}

// The minimum of three characters leaves "<>" out and lets callers read token[1] and the character
// before the '>' without a check.
bool IsTag(const std::string& token) { return token.size() > 2 && token.front() == '<' && token.back() == '>'; }

// Characters, with each rich-text tag ("<b>", "</color>", "<size=40>") kept as one token.
std::vector<std::string> RichTextTokens(const std::string& line) {
    std::vector<std::string> tokens;
    const auto chars = Characters(line);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == "<" && i + 1 < chars.size()) {
            const std::string& first = chars[i + 1];
            // What follows the '<' decides whether it can open a tag, so the one in "a < b" stays
            // an ordinary character.
            const bool opensTag = first == "/" || first == "#" || (first.size() == 1 && std::isalpha(static_cast<unsigned char>(first[0])));
            // The scan stops at another '<' as well. In "<a <b>" the first '<' is therefore plain
            // text and "<b>" is still found as a tag.
            std::size_t end = i + 1;
            while (end < chars.size() && chars[end] != ">" && chars[end] != "<") ++end;
            if (opensTag && end < chars.size() && chars[end] == ">") {
                std::string tag;
                for (std::size_t k = i; k <= end; ++k) tag += chars[k];
                tokens.push_back(tag);
                // Lands on the '>', and the loop's own step moves past it.
                i = end;
                continue;
            }
        }
        tokens.push_back(chars[i]);
    }
    return tokens;
}

// "</color>" gives "color" and "<size=40>" gives "size", so an opening tag with a value matches
// its closing tag. Needs a token that passed IsTag: the final '>' guarantees that the search finds
// an end.
std::string TagName(const std::string& tag) {
    const std::size_t from = tag[1] == '/' ? 2 : 1;
    return tag.substr(from, tag.find_first_of("=> ", from) - from);
}

// For each opening tag the index of its closing tag and the other way round; -1 elsewhere.
std::vector<int> PairTags(const std::vector<std::string>& tokens) {
    std::vector<int> partner(tokens.size(), -1);
    // A stack of the opening tags not closed yet, innermost last.
    std::vector<int> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // A tag ending in "/>" closes itself and has no partner.
        if (!IsTag(tokens[i]) || tokens[i][tokens[i].size() - 2] == '/') continue;
        if (tokens[i][1] != '/') {
            open.push_back(static_cast<int>(i));
            continue;
        }
        // Searches from the innermost tag outwards. A closing tag that matches nothing keeps -1.
        for (std::size_t k = open.size(); k-- > 0;)
            if (TagName(tokens[open[k]]) == TagName(tokens[i])) {
                partner[i] = open[k];
                partner[open[k]] = static_cast<int>(i);
                // Tags opened inside the pair and never closed are dropped with it. In
                // "<b><i>x</b>", tokens 0 and 3 become partners and "<i>" keeps -1, so a later
                // "</i>" cannot pair across the boundary.
                open.erase(open.begin() + static_cast<long>(k), open.end());
                break;
            }
    }
    return partner;
}

bool IsNumberSeparator(const std::string& ch) { return ch == "." || ch == "," || ch == ":"; }

// Reversing "(a)" alone would give ")a("; swapping each bracket for its counterpart keeps it
// reading "(a)".
std::string Mirror(const std::string& ch) {
    static const std::unordered_map<std::string, std::string> pairs{{"(", ")"}, {")", "("}, {"[", "]"}, {"]", "["},
                                                                    {"{", "}"}, {"}", "{"}, {"<", ">"}, {">", "<"}};
    auto it = pairs.find(ch);
    return it == pairs.end() ? ch : it->second;
}

} // namespace

// The checks come before the first change to the state, so a rejected document leaves everything
// as it was. Loading a code again merges: terms present in both are replaced and the rest are
// kept.
bool LocalizationManager::LoadFromJson(const std::string& jsonText, const std::string& sourceName) {
    // The false turns parse exceptions off; bad JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("LocalizationManager: " + sourceName + " is not a JSON object");
        return false;
    }
    const auto codeIt = doc.find("code");
    if (codeIt == doc.end() || !codeIt->is_string() || codeIt->get<std::string>().empty()) {
        Log::Error("LocalizationManager: " + sourceName + ": \"code\" must be a non-empty string");
        return false;
    }
    const auto termsIt = doc.find("terms");
    if (termsIt == doc.end() || !termsIt->is_object()) {
        Log::Error("LocalizationManager: " + sourceName + ": \"terms\" must be an object");
        return false;
    }
    const std::string code = codeIt->get<std::string>();
    State& s = S();
    LanguageInfo* language = nullptr;
    // Codes are compared without case, so a document for "EN" adds to an existing "en", which
    // keeps its first spelling.
    for (auto& l : s.languages)
        if (Lower(l.code) == Lower(code)) language = &l;
    if (!language) {
        s.languages.push_back({code, code, DefaultRightToLeft(code), true});
        // Taken after the push_back, which may move the whole vector. The name starts out equal to
        // the code until the document gives one.
        language = &s.languages.back();
    }
    // These three are optional. One that is missing or of the wrong type leaves the current value,
    // which on a repeated load is the one set before.
    if (auto it = doc.find("language"); it != doc.end() && it->is_string()) language->name = it->get<std::string>();
    if (auto it = doc.find("rtl"); it != doc.end() && it->is_boolean()) language->rightToLeft = it->get<bool>();
    if (auto it = doc.find("enabled"); it != doc.end() && it->is_boolean()) language->enabled = it->get<bool>();

    // Uses the stored spelling of the code, not the document's, because the table lookup is
    // case-sensitive.
    auto& table = s.tables[language->code];
    for (auto& [term, value] : termsIt->items()) {
        if (!value.is_string()) {
            // One bad term does not fail the load; the others still go in and the result is true.
            Log::Error("LocalizationManager: " + sourceName + ": terms/" + term + " is not a string; skipped");
            continue;
        }
        table[term] = value.get<std::string>();
    }
    return true;
}

bool LocalizationManager::LoadFromFile(const std::string& path) {
    // Binary mode hands the bytes to the parser without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("LocalizationManager: cannot open " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadFromJson(text.str(), path);
}

// The live list, not a copy: a later load can move its elements and Reset empties it.
const std::vector<LanguageInfo>& LocalizationManager::Languages() { return S().languages; }

std::vector<std::string> LocalizationManager::GetAllLanguages(bool skipDisabled) {
    std::vector<std::string> names;
    for (const auto& l : S().languages)
        if (l.enabled || !skipDisabled) names.push_back(l.name);
    return names;
}

std::vector<std::string> LocalizationManager::GetAllLanguagesCode(bool skipDisabled) {
    std::vector<std::string> codes;
    for (const auto& l : S().languages)
        if (l.enabled || !skipDisabled) codes.push_back(l.code);
    return codes;
}

bool LocalizationManager::HasLanguage(const std::string& nameOrCode) { return FindLanguage(nameOrCode) != nullptr; }

std::string LocalizationManager::CurrentLanguage() {
    const LanguageInfo* l = Current();
    return l ? l->name : std::string();
}

std::string LocalizationManager::CurrentLanguageCode() {
    const LanguageInfo* l = Current();
    return l ? l->code : std::string();
}

// Takes a name or a code, and a disabled language is accepted as well.
bool LocalizationManager::SetCurrentLanguage(const std::string& nameOrCode) {
    const LanguageInfo* target = FindLanguage(nameOrCode);
    if (!target) {
        Log::Warning("LocalizationManager: no language '" + nameOrCode + "'");
        return false;
    }
    const LanguageInfo* current = Current();
    const std::string code = target->code;
    // Saved even when the language does not change, so that one picked automatically becomes the
    // stored choice.
    Save(code);
    if (current && current->code == code) return true;
    // Set before the event fires, so listeners that ask for texts already get the new language.
    // Setting the same language again returns earlier and fires nothing.
    S().current = code;
    S().changed.Invoke();
    return true;
}

Event<>& LocalizationManager::OnLocalizeEvent() { return S().changed; }

bool LocalizationManager::IsRight2Left() {
    const LanguageInfo* l = Current();
    return l && l->rightToLeft;
}

// Searches every language, like the fallback in TryGetTranslation, so true does not mean that the
// current language has the term.
bool LocalizationManager::HasTerm(const std::string& term) {
    for (const auto& [code, table] : S().tables)
        if (table.count(term)) return true;
    return false;
}

bool LocalizationManager::TryGetTranslation(const std::string& term, std::string& translation, bool fixForRTL,
                                            int maxLineLengthForRTL, bool ignoreRTLnumbers, bool applyParameters,
                                            const std::string& overrideLanguage) {
    State& s = S();
    // An unknown override leaves this null, and the lookup goes straight to the fallback below.
    const LanguageInfo* language = overrideLanguage.empty() ? Current() : FindLanguage(overrideLanguage);
    const std::string* found = nullptr;
    if (language) {
        auto table = s.tables.find(language->code);
        if (table != s.tables.end())
            if (auto it = table->second.find(term); it != table->second.end()) found = &it->second;
    }
    // A term missing in this language falls back to the first language that has it.
    const LanguageInfo* foundIn = language;
    // Goes in load order, which makes the language loaded first the preferred fallback.
    for (std::size_t i = 0; !found && i < s.languages.size(); ++i) {
        auto table = s.tables.find(s.languages[i].code);
        if (table == s.tables.end()) continue;
        if (auto it = table->second.find(term); it != table->second.end()) {
            found = &it->second;
            // The right-to-left fix follows the language the text came from: an English fallback
            // shown under Arabic is not reversed.
            foundIn = &s.languages[i];
        }
    }
    if (!found) {
        // The caller's string never keeps an older text after a failed lookup.
        translation.clear();
        return false;
    }
    translation = *found;
    // Parameters go in before the fix, so their values are wrapped and reversed with the rest. In
    // the other order the placeholders themselves would be reversed and no longer recognised.
    if (applyParameters) translation = ApplyLocalizationParams(translation);
    if (fixForRTL && foundIn && foundIn->rightToLeft) translation = ApplyRTLfix(translation, maxLineLengthForRTL, ignoreRTLnumbers);
    return true;
}

std::string LocalizationManager::GetTranslation(const std::string& term, bool fixForRTL, int maxLineLengthForRTL,
                                                bool ignoreRTLnumbers, bool applyParameters,
                                                const std::string& overrideLanguage) {
    std::string text;
    // insert reports true only the first time, so each missing term is warned about once until
    // Reset. An empty term returns empty text silently.
    if (!TryGetTranslation(term, text, fixForRTL, maxLineLengthForRTL, ignoreRTLnumbers, applyParameters,
                           overrideLanguage) &&
        !term.empty() && S().reportedMissing.insert(term).second)
        Log::Warning("LocalizationManager: missing term '" + term + "'");
    return text;
}

void LocalizationManager::AddParameterSource(ParameterSource source) {
    // Calling an empty std::function throws, so an empty source is not stored.
    if (source) S().sources.push_back(std::move(source));
}

void LocalizationManager::ClearParameterSources() { S().sources.clear(); }

std::string LocalizationManager::ApplyLocalizationParams(const std::string& text, const ParameterSource& extra,
                                                         bool allowLocalizedParameters) {
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = text.find("{[", pos);
        // In "Hi {[NAME]}!" open is 3 and close is 9, so the name is the 4 characters from index 5
        // and scanning resumes at 11. A "{[" that is never closed is copied as it stands.
        const std::size_t close = open == std::string::npos ? std::string::npos : text.find("]}", open + 2);
        if (close == std::string::npos) {
            out.append(text, pos, std::string::npos);
            return out;
        }
        out.append(text, pos, open - pos);
        const std::string name = text.substr(open + 2, close - open - 2);
        std::optional<std::string> value;
        // The caller's own source comes first; the registered ones are asked only while there is
        // no value.
        if (extra) value = extra(name);
        for (std::size_t i = 0; !value && i < S().sources.size(); ++i) value = S().sources[i](name);
        std::string translated;
        // A value that is itself a term is replaced by its translation. That is fetched without
        // the right-to-left fix, because the finished text is reversed as a whole later and the
        // part would otherwise be turned twice.
        if (value && allowLocalizedParameters && TryGetTranslation(*value, translated, false)) value = translated;
        // A placeholder nobody answers stays visible as written. Inserted values are not scanned
        // again by this loop.
        out += value ? *value : text.substr(open, close + 2 - open);
        pos = close + 2;
    }
}

// Replaces "{0}", "{1}" and so on with the arguments, and "{{" or "}}" with one brace. A
// placeholder whose index has no argument is copied as plain text.
std::string LocalizationManager::Format(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            if (close != std::string::npos) {
                const std::string inside = format.substr(i + 1, close - i - 1);
                // Whatever follows a ':' or ',' is dropped, not applied: "{0:N2} of {1}" with "3"
                // and "5" gives "3 of 5".
                const std::string number = inside.substr(0, inside.find_first_of(":,"));
                // More digits than any argument list could need is text, not an index.
                if (!number.empty() && number.size() <= 9 && std::all_of(number.begin(), number.end(), [](char d) { return std::isdigit(static_cast<unsigned char>(d)); })) {
                    // At most nine digits fit an unsigned long on every platform, so stoul cannot
                    // throw here.
                    const std::size_t index = std::stoul(number);
                    if (index < args.size()) {
                        out += args[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}

// Reverses each line by whole characters, so multi-byte ones stay intact and the lines keep their
// order. Tags, numbers and brackets get no special care here, unlike in ApplyRTLfix.
std::string LocalizationManager::ReverseText(const std::string& text) {
    std::vector<std::string> lines = SplitLines(text);
    for (std::string& line : lines) {
        auto chars = Characters(line);
        std::reverse(chars.begin(), chars.end());
        line.clear();
        for (const auto& ch : chars) line += ch;
    }
    return JoinLines(lines);
}

std::string LocalizationManager::ApplyRTLfix(const std::string& text, int maxLineLength, bool ignoreNumbers) {
    std::vector<std::string> lines = SplitLines(text);
    // Wrapping must come before reversing. Afterwards the start of a sentence stands at the end of
    // its line, and wrapping would put its last words on the first line. A limit of 0 or less
    // turns wrapping off.
    if (maxLineLength > 0) {
        std::vector<std::string> wrapped;
        for (const std::string& line : lines)
            for (const std::string& part : SplitLines(Wrap(line, maxLineLength))) wrapped.push_back(part);
        lines = std::move(wrapped);
    }
    for (std::string& line : lines) {
        const auto chars = RichTextTokens(line);
        const std::vector<int> partner = PairTags(chars);
        // Reverse the line, but read runs of digits forwards again. A pair of rich-text tags
        // trades places, so the reversed text still opens before it closes.
        std::vector<std::string> out;
        for (std::size_t i = chars.size(); i-- > 0;) {
            // Reading "ab 12.5" from the end, the run grows back from '5' over '.', '2' and '1'
            // and stops at the space. It is copied forwards, and the result is "12.5 ba".
            if (ignoreNumbers && IsDigitLike(chars[i])) {
                std::size_t start = i;
                // Separators between digits ("12.5", "3:05") belong to the number.
                while (start > 0 && (IsDigitLike(chars[start - 1]) ||
                                     (start > 1 && IsNumberSeparator(chars[start - 1]) && IsDigitLike(chars[start - 2]))))
                    --start;
                for (std::size_t k = start; k <= i; ++k) out.push_back(chars[k]);
                // The loop's decrement then continues with the character before the number.
                i = start;
                continue;
            }
            // "<b>ab</b>" becomes "<b>ba</b>": the closing tag is met first and the opening one is
            // written in its place. A tag without a partner is kept whole.
            if (partner[i] >= 0) out.push_back(chars[partner[i]]);
            else out.push_back(IsTag(chars[i]) ? chars[i] : Mirror(chars[i]));
        }
        line.clear();
        for (const auto& ch : out) line += ch;
    }
    return JoinLines(lines);
}

// The path is stored as an ordinary translation. The false keeps it from being reversed in a
// right-to-left language, which would break it.
std::string LocalizationManager::GetTranslatedAssetPath(const std::string& term) { return GetTranslation(term, false); }

void LocalizationManager::SetAssetResolver(AssetResolver resolver) { S().resolver = std::move(resolver); }

std::shared_ptr<Object> LocalizationManager::ResolveAsset(const std::string& term, const std::string& typeName) {
    const std::string path = GetTranslatedAssetPath(term);
    // A missing term ends here; GetTranslation has already warned about it.
    if (path.empty()) return nullptr;
    if (!S().resolver) {
        Log::Warning("LocalizationManager: no asset resolver for '" + path + "'");
        return nullptr;
    }
    auto asset = S().resolver(path, typeName);
    if (!asset) Log::Warning("LocalizationManager: no " + typeName + " at '" + path + "' for term '" + term + "'");
    return asset;
}

// Each function can be left empty on its own to keep the file for that direction. The load
// function is consulted only when a language is picked, so setting it after the first pick has no
// effect until Reset.
void LocalizationManager::SetLanguageStore(std::function<std::string()> load, std::function<void(const std::string&)> save) {
    S().load = std::move(load);
    S().save = std::move(save);
}

// Back to the state before any load, including listeners, parameter sources and the custom store,
// which must all be set up again. A choice already saved is not erased, so the next pick can find
// it.
void LocalizationManager::Reset() {
    State& s = S();
    s.languages.clear();
    s.tables.clear();
    s.current.clear();
    s.sources.clear();
    s.resolver = nullptr;
    s.load = nullptr;
    s.save = nullptr;
    s.reportedMissing.clear();
    s.changed.Clear();
}

} // namespace engine
