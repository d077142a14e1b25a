#pragma once
// A character skin asset made in code, as the pack's skin assets are read: an id, a name term
// "Skins/<id>" and its requirements (none given keeps the default one).

#include <memory>
#include <string>
#include <vector>

#include "economy/skins/DefaultSkinReward.h"

namespace qvtest {

inline std::shared_ptr<qv::DefaultSkinReward> MakeSkin(const std::string& id, std::vector<qv::SkinProgressInfo> needs = {}) {
    auto skin = engine::ScriptableObject::CreateInstance<qv::DefaultSkinReward>();
    skin->SetName("Skin " + id);
    skin->_skin.SkinId = id;
    skin->_skinName = "Skins/" + id;
    if (!needs.empty()) skin->_skinGetInfos = std::move(needs);
    return skin;
}

} // namespace qvtest
