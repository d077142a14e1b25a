#pragma once
// Which deep links have granted their reward: key -> collected. A missing key reads as not
// collected.

#include <map>
#include <string>

#include "save/QuorvalenSaveData.h"

namespace qv {

class ResourceDeepLinkSaveData : public QuorvalenSaveData {
public:
    std::map<std::string, bool> CollectedList;
};

} // namespace qv
