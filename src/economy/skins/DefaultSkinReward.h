#pragma once
// A skin of the character family: the look it puts on the player's characters and ragdolls.

#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/SkinInfo.h"
#include "economy/skins/SkinRewardSO.h"

namespace qv {

class DefaultSkinReward : public SkinRewardSOBase<DefaultSkinResourceHandler, RendererSkinInfo> {};

} // namespace qv
