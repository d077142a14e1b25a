#pragma once
// Writes a number (or any values) into a localised text through a format that designers give
// either as a localisation term ("Price") or as a literal format ("{0}%"). A term is translated
// and replayed on language changes; a literal is filled as it stands, since translating a
// format that is no term would blank the text.

#include <string>

#include "platform/localization/LocalizationManager.h"
#include "ui/TextFormatValue.h"
#include "ui/TextUniversal.h"

namespace qv {

inline void SetFormattedText(TextUniversal& text, const std::string& format, TextFormatValues values) {
    if (engine::LocalizationManager::HasTerm(format))
        text.SetText(format, std::move(values));
    else
        text.SetText(TextFormatValue::Format(format, values), false);
}

// A text that may be a term ("Free") or shown as it stands (a price, an amount): translating a
// number that is no term would blank it.
inline void SetTermOrPlainText(TextUniversal& text, const std::string& value) {
    text.SetText(value, engine::LocalizationManager::HasTerm(value));
}

} // namespace qv
