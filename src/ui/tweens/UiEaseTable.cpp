/*
 * Translates authored easing numbers by using them as indexes into a fixed table, so the order of
 * its entries must match the stored content. Identifiers that stand for no standard ease give an
 * empty result, which UiTweenSettings::SetEase answers with the curve.
 */
#include "ui/tweens/UiEaseTable.h"

#include <array>

namespace qv {

namespace {

using engine::Ease;

// Index = the authored identifier.
constexpr std::array<Ease, 38> kEases = {
    Ease::Unset,     Ease::Linear,       Ease::InSine,     Ease::OutSine,      Ease::InOutSine,    Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,    Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic,   Ease::InQuart,
    Ease::OutQuart,  Ease::InOutQuart,   Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint,   Ease::InExpo,
    Ease::OutExpo,   Ease::InOutExpo,    Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,    Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBack,    Ease::OutBack,      Ease::InOutBack,    Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce,  Ease::Flash,      Ease::InFlash,      Ease::OutFlash,     Ease::InOutFlash,
    Ease::INTERNAL_Zero, Ease::INTERNAL_Custom,
};

} // namespace

bool UiEaseTable::IsKnown(int easeId) { return easeId >= 0 && easeId < static_cast<int>(kEases.size()); }

std::optional<engine::Ease> UiEaseTable::StandardEase(int easeId) {
    // The range test comes first and keeps the index below inside the table: 5 gives InQuad, while
    // 0, 37, -1 and 38 give nothing.
    if (!IsKnown(easeId) || easeId == Unset || easeId == Custom) return std::nullopt;
    return kEases[static_cast<size_t>(easeId)];
}

} // namespace qv
