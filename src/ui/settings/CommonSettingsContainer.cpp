/*
 * Registers the settings list for reflection, from the tag enum and the single entry up to the
 * per-platform lists and the asset that holds them.
 */
#include "ui/settings/CommonSettingsContainer.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/settings/CommonSettingsElementConfig.h"
#include "ui/settings/CommonSettingsUiElement.h"

namespace qv {

// A new tag needs a line here and a case in TagName of CommonSettingsUiController, which returns
// "?" for a value it doesn't list.
QV_REFLECT_ENUM(CommonSettingsUiTag)
    .Value("Default", CommonSettingsUiTag::Default)
    .Value("Bottom", CommonSettingsUiTag::Bottom)
    .Value("Top", CommonSettingsUiTag::Top)
    .Value("Custom1", CommonSettingsUiTag::Custom1)
    .Value("Custom2", CommonSettingsUiTag::Custom2)
    .Value("Custom3", CommonSettingsUiTag::Custom3);

QV_REFLECT_RECORD(CommonSettingsContainerInfo)
    .Field("Config", &CommonSettingsContainerInfo::Config)
    .Field("Element", &CommonSettingsContainerInfo::Element)
    .Field("UiTag", &CommonSettingsContainerInfo::UiTag);

QV_REFLECT_RECORD(CommonSettingsMultiplatformInfo).Field("Infos", &CommonSettingsMultiplatformInfo::Infos);

QV_REFLECT_RECORD(CommonSettingsPlatformInfo)
    .Field("_android", &CommonSettingsPlatformInfo::_android)
    .Field("_ios", &CommonSettingsPlatformInfo::_ios);

QV_REFLECT_TYPE(CommonSettingsContainer, engine::ScriptableObject).Field("Info", &CommonSettingsContainer::Info);

} // namespace qv
