#pragma once
// Which one-time analytics reports have gone out, kept across launches: TrySend answers true
// for a key only the first time ever.

#include <string>

#include "core/math/collections/SafeDictionary.h"
#include "save/QuorvalenSaveData.h"

namespace qv {

class AnalyticsSaveData : public QuorvalenSaveData {
public:
    static SafeDictionary<std::string, bool> SentEvents;

    // False when the key is already marked; otherwise marks it (saved with the next save) and
    // returns true.
    static bool TrySend(const std::string& key);
};

} // namespace qv
