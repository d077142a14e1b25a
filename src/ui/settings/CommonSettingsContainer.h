#pragma once
// The settings screen's list of entries: for each, its configuration, the template of its
// element and the place it goes. The list order is the order of creation and of the show
// stagger; the Android list is the one used.

#include <memory>
#include <vector>

#include "core/math/MultiPlatformInfo.h"
#include "platform/assets/Asset.h"
#include "platform/engine/objects/Object.h"
#include "ui/settings/CommonSettingsUiTag.h"

namespace qv {

class CommonSettingsElementConfig;
class CommonSettingsUiElement;

struct CommonSettingsContainerInfo {
    std::shared_ptr<CommonSettingsElementConfig> Config;
    engine::Ref<CommonSettingsUiElement> Element;
    CommonSettingsUiTag UiTag = CommonSettingsUiTag::Default;
};

struct CommonSettingsMultiplatformInfo {
    std::vector<CommonSettingsContainerInfo> Infos;
};

struct CommonSettingsPlatformInfo : MultiPlatformInfo<CommonSettingsMultiplatformInfo> {};

class CommonSettingsContainer : public engine::ScriptableObject {
public:
    const std::vector<CommonSettingsContainerInfo>& Infos() const { return Info.Value().Infos; }

    // Editor data.
    CommonSettingsPlatformInfo Info;
};

} // namespace qv
