#include "services/consent/texts/UnicodeToKruti.h"

#include "platform/engine/basics/Utf8.h"

namespace qv::UCM {

namespace {

constexpr char32_t ShortI = U'\u093F';
constexpr char32_t Virama = U'\u094D';
constexpr char32_t Ra = U'\u0930';

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // A replacement that holds what it replaces would never end: one pass then.
    const bool once = to.find(from) != std::string::npos;
    do {
        std::size_t at = text.find(from);
        if (at == std::string::npos) return;
        while (at != std::string::npos) {
            text.replace(at, from.size(), to);
            at = text.find(from, at + to.size());
        }
    } while (!once);
}

// Alternately the opening and the closing replacement of a straight quote.
void PairQuotes(std::string& text, char quote, const std::string& opening, const std::string& closing) {
    bool open = true;
    for (std::size_t at = text.find(quote); at != std::string::npos; at = text.find(quote, at)) {
        const std::string& with = open ? opening : closing;
        text.replace(at, 1, with);
        at += with.size();
        open = !open;
    }
}

} // namespace

std::u32string UnicodeToKruti::MoveShortI(std::u32string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ShortI) continue;
        if (i == 0) {
            text[i] = U'f'; // nothing before it to move past
            continue;
        }
        // "Xि" becomes "fX"; then past every "Y्" before it, so the sign opens the whole cluster.
        std::size_t f = i - 1;
        text[i] = text[f];
        text[f] = U'f';
        while (f >= 2 && text[f - 1] == Virama) {
            text[f] = text[f - 1];
            text[f - 1] = text[f - 2];
            text[f - 2] = U'f';
            f -= 2;
        }
    }
    return text;
}

std::u32string UnicodeToKruti::MoveReph(std::u32string text) {
    static const std::u32string signs = U"\u093E\u093F\u0940\u0941\u0942\u0943\u0947\u0948\u094B\u094C\u0902:\u0901\u0945";
    text += U"  ";
    const std::u32string halfRa{Ra, Virama};
    for (std::size_t at = text.find(halfRa); at != std::u32string::npos && at > 0; at = text.find(halfRa)) {
        // The letter after "र्" and the signs that follow it move in front; "Z" follows them.
        std::size_t end = at + 2;
        if (end >= text.size()) break;
        ++end;
        while (end < text.size() && signs.find(text[end]) != std::u32string::npos) ++end;
        const std::u32string moved = text.substr(at + 2, end - at - 2);
        text.replace(at, end - at, moved + U"Z");
    }
    // The two spaces go again (as far as they were not moved in front of a "Z").
    for (int i = 0; i < 2 && !text.empty() && text.back() == U' '; ++i) text.pop_back();
    return text;
}

std::string UnicodeToKruti::Convert(const std::string& input) {
    std::string text = input;
    PairQuotes(text, '\'', "^", "*");
    PairQuotes(text, '"', "\xC3\x9F", "\xC3\x9E"); // ß, Þ
    std::u32string chars = engine::Utf8::ToCodePoints(text);
    // Precomposed nukta letters become their base letter and the nukta sign.
    std::u32string split;
    for (char32_t c : chars) {
        static const std::pair<char32_t, char32_t> nukta[] = {
            {U'\u0958', U'\u0915'}, {U'\u0959', U'\u0916'}, {U'\u095A', U'\u0917'}, {U'\u095B', U'\u091C'},
            {U'\u095C', U'\u0921'}, {U'\u095D', U'\u0922'}, {U'\u0929', U'\u0928'}, {U'\u095E', U'\u092B'},
            {U'\u095F', U'\u092F'}, {U'\u0931', U'\u0930'}};
        bool done = false;
        for (auto [composed, base] : nukta)
            if (c == composed) {
                split += base;
                split += U'\u093C';
                done = true;
                break;
            }
        if (!done) split += c;
    }
    text = engine::Utf8::FromCodePoints(MoveReph(MoveShortI(split)));
    for (const auto& [from, to] : Table()) ReplaceAll(text, from, to);
    return text;
}

const std::vector<std::pair<std::string, std::string>>& UnicodeToKruti::Table() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        // Punctuation and typographic quotes.
        {"‘", "^"}, {"’", "*"}, {"“", "Þ"}, {"”", "ß"}, {"(", "¼"}, {")", "½"}, {"{", "¿"}, {"}", "À"},
        {"=", "¾"}, {"।", "A"}, {"?", "\\"}, {"-", "&"}, {"॰", "Œ"}, {",", "]"}, {".", "-"},
        {"् ", "~ "},
        // Digits.
        {"०", "å"}, {"१", "ƒ"}, {"२", "„"}, {"३", "…"}, {"४", "†"}, {"५", "‡"}, {"६", "ˆ"}, {"७", "‰"},
        {"८", "Š"}, {"९", "‹"}, {"x", "Û"},
        // Nukta letters (base letter and nukta sign).
        {"फ़्", "¶"}, {"क़", "d+"}, {"ख़", "[k+"}, {"ग़", "x+"}, {"ज़्", "T+"}, {"ज़", "t+"}, {"ड़", "M+"},
        {"ढ़", "<+"}, {"फ़", "Q+"}, {"य़", ";+"}, {"ऱ", "j+"}, {"ऩ", "u+"},
        // Conjuncts.
        {"त्त्", "Ù"}, {"त्त", "Ùk"}, {"क्त", "Dr"}, {"दृ", "–"}, {"कृ", "—"}, {"ह्न", "à"}, {"ह्य", "á"},
        {"हृ", "â"}, {"ह्म", "ã"}, {"ह्र", "ºz"}, {"ह्", "º"}, {"द्द", "í"}, {"द्म", "Ö"}, {"क्क", "ô"}, {"क्ष्", "{"}, {"क्ष", "{k"},
        {"त्र्", "«"}, {"त्र", "="}, {"ज्ञ", "K"}, {"छ्य", "Nî"}, {"ट्य", "Vî"}, {"ठ्य", "Bî"}, {"ड्य", "Mî"},
        {"ढ्य", "<î"}, {"द्य", "|"}, {"द्व", "}"}, {"श्र", "J"}, {"ट्र", "Vª"}, {"ड्र", "Mª"}, {"ढ्र", "<ª"},
        {"छ्र", "Nª"}, {"क्र", "Ø"}, {"फ्र", "Ý"}, {"द्र", "æ"}, {"प्र", "ç"}, {"ग्र", "xz"}, {"रु", "#"},
        {"रू", ":"}, {"्र", "z"},
        // Independent vowels.
        {"ओ", "vks"}, {"औ", "vkS"}, {"आ", "vk"}, {"अ", "v"}, {"ई", "bZ"}, {"इ", "b"}, {"उ", "m"},
        {"ऊ", "Å"}, {"ऐ", ",s"}, {"ए", ","}, {"ऋ", "_"},
        // Consonants, half (with the virama) before full.
        {"क्", "D"}, {"क", "d"}, {"ख्", "["}, {"ख", "[k"}, {"ग्", "X"}, {"ग", "x"}, {"घ्", "?"}, {"घ", "?k"},
        {"ङ", "³"}, {"चै", "pkS"}, {"च्", "P"}, {"च", "p"}, {"छ", "N"}, {"ज्", "T"}, {"ज", "t"},
        {"झ्", "÷"}, {"झ", ">"}, {"ञ", "¥"}, {"ट्ट", "ê"}, {"ट्ठ", "ë"}, {"ट", "V"}, {"ठ", "B"},
        {"ड्ड", "ì"}, {"ड्ढ", "ï"}, {"ड", "M"}, {"ढ", "<"}, {"ण्", "."}, {"ण", ".k"}, {"त्", "R"},
        {"त", "r"}, {"थ्", "F"}, {"थ", "Fk"}, {"द्ध", ")"}, {"द", "n"}, {"ध्", "/"}, {"ध", "/k"},
        {"न्", "U"}, {"न", "u"}, {"प्", "I"}, {"प", "i"}, {"फ्", "¶"}, {"फ", "Q"}, {"ब्", "C"}, {"ब", "c"},
        {"भ्", "H"}, {"भ", "Hk"}, {"म्", "E"}, {"म", "e"}, {"य्", "¸"}, {"य", ";"}, {"र", "j"},
        {"ल्", "Y"}, {"ल", "y"}, {"ळ", "G"}, {"व्", "O"}, {"व", "o"}, {"श्", "'"}, {"श", "'k"},
        {"ष्", "\""}, {"ष", "\"k"}, {"स्", "L"}, {"स", "l"}, {"ह", "g"},
        // Vowel signs and marks.
        {"ऑ", "v‚"}, {"ॉ", "‚"}, {"ो", "ks"}, {"ौ", "kS"}, {"ा", "k"}, {"ी", "h"}, {"ु", "q"}, {"ू", "w"},
        {"ृ", "`"}, {"े", "s"}, {"ै", "S"}, {"ं", "a"}, {"ँ", "¡"}, {"ः", "%"}, {"ॅ", "W"}, {"ऽ", "·"},
        {"़", "+"},
        // Last the virama.
        {"्", "~"},
    };
    return table;
}

} // namespace qv::UCM
