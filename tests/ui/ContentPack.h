#pragma once
// Opens a content folder for a test as the game opens its pack: the folder, its streaming
// assets and a fresh GUID map; closing puts both back.

#include <string>

#include "core/content/GuidUtils.h"
#include "platform/assets/Content.h"
#include "platform/engine/runtime/Application.h"

namespace qvtest {

inline bool OpenContentPack(const std::string& folder, std::string& error) {
    if (!engine::Content::Open(folder, error, folder + "/StreamingAssets")) return false;
    engine::Application::SetStreamingAssetsPath(folder + "/StreamingAssets");
    qv::GuidUtils::Reset();
    return true;
}

inline void CloseContentPack() {
    engine::Content::Close();
    qv::GuidUtils::Reset();
}

} // namespace qvtest
