// Content registrations of the start-up classes.
#include "platform/reflect/TypeBuilder.h"
#include "startup/AssetGameInitializeEntity.h"
#include "startup/CommonGameConfig.h"
#include "startup/DummyGameInitializeEntity.h"
#include "startup/GameManager.h"

namespace qv::GameLoading {

// In each Field call the string is the name on the content side and the pointer is the C++ member,
// so a member can be renamed in code as long as its string stays.
QV_REFLECT_TYPE(GameInitializeEntityBase, engine::ScriptableObject)
    .Field("_weight", &GameInitializeEntityBase::_weight)
    .Field("_name", &GameInitializeEntityBase::_name)
    .Field("_awaitEntities", &GameInitializeEntityBase::_awaitEntities);
QV_REFLECT_TYPE(GameInitializeSettings, engine::ScriptableObject)
    .Field("InitializeEntities", &GameInitializeSettings::InitializeEntities);
QV_REFLECT_TYPE(DummyGameInitializeEntity, GameInitializeEntityBase)
    .Field("_dummyDelay", &DummyGameInitializeEntity::_dummyDelay);
// The three names stand for 0, 1 and 2. LoadTemplate tests for None and Root and sends whatever is
// left to its Child branch, so a value added here would be handled as Child until it gets a branch
// of its own.
QV_REFLECT_ENUM(TemplateGameInitializeEntityBase::InitializeEntitySearchType)
    .Value("None", TemplateGameInitializeEntityBase::InitializeEntitySearchType::None)
    .Value("Root", TemplateGameInitializeEntityBase::InitializeEntitySearchType::Root)
    .Value("Child", TemplateGameInitializeEntityBase::InitializeEntitySearchType::Child);
QV_REFLECT_TYPE(TemplateGameInitializeEntityBase, GameInitializeEntityBase)
    .Field("_initializeEntitySearchType", &TemplateGameInitializeEntityBase::_initializeEntitySearchType);
// A template left empty does not stop the start: LoadTemplate logs an error and returns, and Load
// still goes on to the base class.
QV_REFLECT_TYPE(TemplateGameInitializeEntity, TemplateGameInitializeEntityBase)
    .Field("_template", &TemplateGameInitializeEntity::_template);
// The search type is registered on the base named here, so only the asset itself is listed.
QV_REFLECT_TYPE(AssetGameInitializeEntity, TemplateGameInitializeEntityBase)
    .Field("_asset", &AssetGameInitializeEntity::_asset);

} // namespace qv::GameLoading

namespace qv {

// CommonStartGameInitializeEntity::Load applies the first three fields to the device.
QV_REFLECT_TYPE(CommonGameConfig, engine::ScriptableObject)
    .Field("MultiTouchEnabled", &CommonGameConfig::MultiTouchEnabled)
    .Field("TargetFrameRate", &CommonGameConfig::TargetFrameRate)
    .Field("vSyncCount", &CommonGameConfig::vSyncCount)
    .Field("_isEditorDebug", &CommonGameConfig::_isEditorDebug);
QV_REFLECT_TYPE(GameManager, engine::Behaviour)
    .Field("_isLogAvailable", &GameManager::_isLogAvailable)
    .Field("_initializeSettings", &GameManager::_initializeSettings)
    .Field("_gameConfigs", &GameManager::_gameConfigs)
    .Field("LoadingTimeOffset", &GameManager::LoadingTimeOffset);

} // namespace qv
