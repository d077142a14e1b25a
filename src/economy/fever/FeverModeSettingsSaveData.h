#pragma once
// The fever activations left, per settings save key, kept across launches.

#include <string>

#include "core/math/collections/SafeDictionary.h"
#include "save/QuorvalenSaveData.h"

namespace qv {

class FeverModeSettingsSaveData : public QuorvalenSaveData {
public:
    static SafeDictionary<std::string, int> ActivationCount;
};

} // namespace qv
