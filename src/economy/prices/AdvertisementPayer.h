#pragma once
// The rewarded video as a payer, and where a video price names the placement of the video it
// pays with. Both stand in one place so that prices reach the advertising manager only here.

#include <string>

#include "economy/currencies/ICurrencyHandler.h"

namespace qv {

// The advertising manager as a payer: can pay while a rewarded video is ready (whatever the
// value); pays by showing one, the answer being whether it was watched.
ISpendImplementation* AdvertisementPayer();
// The placement the next video paid through AdvertisementPayer is shown under.
void SetNextVideoPlacement(const std::string& placement);

} // namespace qv
