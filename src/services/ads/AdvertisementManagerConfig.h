#pragma once
// The advertising configuration asset. With no ad network configured the manager runs the
// dummy network; the network settings, placements and pacing join it with the monetisation
// services.

#include "platform/assets/Asset.h"

namespace qv {

class AdvertisementManagerConfig : public engine::ScriptableObject {};

} // namespace qv
