#pragma once
// Per tutorial key: whether it may still show, and whether its start and completion were
// already reported. A key never seen reads (and is stored) as true.

#include <string>

#include "core/math/collections/SafeDictionary.h"
#include "save/QuorvalenSaveData.h"

namespace qv {

class CommonTutorialManagerSaveData : public QuorvalenSaveData {
public:
    SafeDictionary<std::string, bool> CanShowTutorial;
    SafeDictionary<std::string, bool> CanSendTutorialStartEvent;
    SafeDictionary<std::string, bool> CanSendTutorialCompleteEvent;

    static bool Read(SafeDictionary<std::string, bool>& dictionary, const std::string& key) {
        return dictionary.GetValueSave(key, true);
    }
};

} // namespace qv
