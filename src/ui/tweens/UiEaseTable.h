#pragma once
// The easing identifiers stored in authored UI tween settings, mapped to the tween library's
// standard eases. The table is written out here rather than cast, so a change in the
// library's enumeration cannot silently change what authored content plays.

#include <optional>

#include "platform/tween/Ease.h"

namespace qv {

class UiEaseTable {
public:
    static constexpr int Unset = 0;
    static constexpr int Custom = 37;

    // The standard ease of an identifier; empty for Unset, Custom and identifiers outside the table.
    static std::optional<engine::Ease> StandardEase(int easeId);
    // Whether the identifier is one the table knows (0 to 37).
    static bool IsKnown(int easeId);
};

} // namespace qv
