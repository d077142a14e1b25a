/*
 * Prepares Arabic consent text for display by shaping it, adding line breaks around the company
 * name and then reversing the order of the lines. Relayout fills in the name before shaping, so
 * that name and sentence are shaped together. Shaping goes through one replaceable function shared
 * by all callers, which must be set before the text is prepared.
 */
#include "services/consent/texts/ArabicRelayout.h"

#include "platform/engine/basics/Utf8.h"

namespace qv::UCM {

namespace {

ArabicRelayout::Shaper& CurrentShaper() {
    static ArabicRelayout::Shaper shaper;
    return shaper;
}

// Stands in when no shaper is set: '7' becomes U+0667, while letters stay unshaped.
std::string DigitsOnly(const std::string& text, bool) {
    std::u32string chars = engine::Utf8::ToCodePoints(text);
    for (char32_t& c : chars)
        if (c >= U'0' && c <= U'9') c = U'\u0660' + (c - U'0');
    return engine::Utf8::FromCodePoints(chars);
}

std::u32string ReplaceAll(std::u32string text, const std::u32string& from, const std::u32string& to) {
    if (from.empty()) return text;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (std::size_t at = text.find(from); at != std::u32string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A break before the character just before `at` (or at the start when there is none).
void BreakBefore(std::u32string& text, std::size_t at) {
    if (at == std::u32string::npos) return;
    text.insert(at > 0 ? at - 1 : 0, 1, U'\n');
}

} // namespace

void ArabicRelayout::SetShaper(Shaper shaper) { CurrentShaper() = std::move(shaper); }

std::string ArabicRelayout::Shape(const std::string& text) {
    const Shaper& shaper = CurrentShaper();
    return shaper ? shaper(text, true) : DigitsOnly(text, true);
}

std::string ArabicRelayout::Relayout(const std::string& description, const std::string& companyName) {
    const std::u32string placeholder = U"<companyname>";
    const std::u32string name = engine::Utf8::ToCodePoints(companyName);
    const std::u32string named = ReplaceAll(engine::Utf8::ToCodePoints(description), placeholder, name);
    std::u32string text = engine::Utf8::ToCodePoints(Shape(engine::Utf8::FromCodePoints(named)));
    if (!name.empty()) {
        BreakBefore(text, text.find(name.front()));
        // The length counts code points, not bytes: a name of 11 gets no break after it, one of 12
        // does.
        if (name.size() >= 12) {
            const std::size_t last = text.rfind(name.back());
            if (last != std::u32string::npos) text.insert(last + 1, 1, U'\n');
        }
    }
    BreakBefore(text, text.find(U'\u0637'));
    text = ReplaceAll(text, placeholder, name);
    std::u32string out;
    std::size_t end = text.size();
    // The lines in reverse order, each followed by a break.
    while (true) {
        // "A\nB" gives "B\n", then "A\n". The test for 0 matters when the text starts with a
        // break: end - 1 would wrap around, rfind would search the whole text again and the loop
        // would not end. Empty text yields a single break.
        const std::size_t start = end == 0 ? std::u32string::npos : text.rfind(U'\n', end - 1);
        const std::size_t from = start == std::u32string::npos ? 0 : start + 1;
        out += text.substr(from, end - from);
        out += U'\n';
        if (start == std::u32string::npos) break;
        end = start;
    }
    return engine::Utf8::FromCodePoints(out);
}

} // namespace qv::UCM
