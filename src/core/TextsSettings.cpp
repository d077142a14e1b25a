#include "core/TextsSettings.h"

#include <utility>

namespace qv {

namespace {
TextsSettings::Translator& CurrentTranslator() {
    static TextsSettings::Translator translator;
    return translator;
}
} // namespace

void TextsSettings::SetTranslator(Translator translator) {
    CurrentTranslator() = std::move(translator);
}

std::string TextsSettings::Translate(const std::string& term) {
    const Translator& translator = CurrentTranslator();
    return translator ? translator(term) : term;
}

std::string TextsSettings::GetTimeName(TimeSpanType span) const {
    switch (span) {
    case TimeSpanType::Seconds:
        return SecondsTimeNameTranslate();
    case TimeSpanType::Minutes:
        return MinutesTimeNameTranslate();
    case TimeSpanType::Hours:
        return HoursTimeNameTranslate();
    case TimeSpanType::Days:
        return DaysTimeNameTranslate();
    default:
        return {};
    }
}

} // namespace qv
