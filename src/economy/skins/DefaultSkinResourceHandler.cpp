/*
 * Connects two skin families to their save records and registers the skin types with the
 * reflection system. A handler reaches its record through SaveDataImpl and writes it through
 * SaveNow; both go to the shared save store with the family's own save class, so the families keep
 * their data apart. The rest pairs names with members and enumerators for the configuration, the
 * looks, the requirements and the rewards. Those registrations are namespace-scope objects and
 * need no call from the game.
 */
#include "economy/skins/DefaultSkinResourceHandler.h"

#include "economy/skins/DefaultSkinReward.h"

#include "economy/skins/ExampleSkinResourceHandler.h"
#include "save/QuorvalenSave.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/assets/MeshReference.h"
#include "platform/render/renderers/SkinnedMeshRenderer.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {

// D has to derive from SkinsResourcesSaveData for the return to compile. Instance() is used
// without asking whether the store exists, so the store must be up by the time a handler wants its
// record. A missing record is logged and comes back as null, which the caller has to expect.
template <typename D> SkinsResourcesSaveData* LoadedOr(const char* family) {
    if (auto* data = QuorvalenSave::Instance()->GetData<D>()) return data;
    engine::Log::Error(std::string(family) + ": the save store has no " + engine::SimpleTypeName<D>() +
                       "; the skins are not saved");
    return nullptr;
}

// HasInstance is asked before Instance, so a save requested while there is no store is dropped
// quietly. A missing record is skipped without a log too, as LoadedOr already reports that case.
template <typename D> void SaveIfLoaded() {
    if (QuorvalenSave::HasInstance() && QuorvalenSave::Instance()->GetData<D>()) QuorvalenSave::Instance()->Save<D>();
}

} // namespace

// The record is looked up on every call and no pointer is kept here. The string is only the
// family's label in the log.
SkinsResourcesSaveData* DefaultSkinResourceHandler::SaveDataImpl() {
    return LoadedOr<DefaultSkinSaveData>("DefaultSkinResourceHandler");
}
// Must name the same save class as SaveDataImpl above; otherwise changes would go into one record
// while another is written.
void DefaultSkinResourceHandler::SaveNow() { SaveIfLoaded<DefaultSkinSaveData>(); }

SkinsResourcesSaveData* ExampleSkinResourceHandler::SaveDataImpl() {
    return LoadedOr<ExampleSkinSaveData>("ExampleSkinResourceHandler");
}
void ExampleSkinResourceHandler::SaveNow() { SaveIfLoaded<ExampleSkinSaveData>(); }

// Each string is given separately from its member pointer, so renaming a member in C++ does not
// rename its registered field.
const engine::TypeRegistration SkinsResourcesConfig::reflection =
    engine::TypeBuilder<SkinsResourcesConfig, engine::ScriptableObject>()
        .Field("DefaultSkins", &SkinsResourcesConfig::DefaultSkins)
        .Field("AvailableSkins", &SkinsResourcesConfig::AvailableSkins)
        .Field("FirstPriorityProgressSkins", &SkinsResourcesConfig::FirstPriorityProgressSkins)
        .Field("AvailableProgressSkins", &SkinsResourcesConfig::AvailableProgressSkins)
        .Field("UnlockAllButtonField", &SkinsResourcesConfig::UnlockAllButtonField)
        .Field("ValidateListButtonField", &SkinsResourcesConfig::ValidateListButtonField);

// Names are tied to enumerators, not to numbers. A new SkinType needs its own entry here to get a
// registered name.
QV_REFLECT_ENUM(SkinType)
    .Value("None", SkinType::None).Value("FullBody", SkinType::FullBody).Value("Hat", SkinType::Hat)
    .Value("Eyes", SkinType::Eyes).Value("Mouth", SkinType::Mouth).Value("Torso", SkinType::Torso)
    .Value("Arms", SkinType::Arms).Value("Legs", SkinType::Legs).Value("Gloves", SkinType::Gloves)
    .Value("Cape", SkinType::Cape).Value("Face", SkinType::Face).Value("Kit", SkinType::Kit)
    .Value("GloveRight", SkinType::GloveRight).Value("GloveLeft", SkinType::GloveLeft)
    .Value("Head", SkinType::Head).Value("Chest", SkinType::Chest).Value("Pelvis", SkinType::Pelvis)
    .Value("UpArmR", SkinType::UpArmR).Value("LowArmR", SkinType::LowArmR).Value("HandR", SkinType::HandR)
    .Value("UpArmL", SkinType::UpArmL).Value("LowArmL", SkinType::LowArmL).Value("HandL", SkinType::HandL)
    .Value("UpLegR", SkinType::UpLegR).Value("LowLegR", SkinType::LowLegR).Value("FootR", SkinType::FootR)
    .Value("UpLegL", SkinType::UpLegL).Value("LowLegL", SkinType::LowLegL).Value("FootL", SkinType::FootL)
    .Value("Cloak", SkinType::Cloak).Value("BodyKit", SkinType::BodyKit).Value("RootKit", SkinType::RootKit);

QV_REFLECT_RECORD(RendererSkinElement)
    .Field("Type", &RendererSkinElement::Type)
    .Field("Mesh", &RendererSkinElement::Mesh)
    .Field("Materials", &RendererSkinElement::Materials)
    .Field("SkinnedMeshRenderer", &RendererSkinElement::SkinnedMeshRenderer)
    .Field("ShouldDisableRenderer", &RendererSkinElement::ShouldDisableRenderer);
// The base look has no fields of its own; it is registered because the renderer and object looks
// below both name it as their base.
QV_REFLECT_RECORD(SkinInfo);
QV_REFLECT_TYPE(RendererSkinInfo, SkinInfo).Field("SkinElements", &RendererSkinInfo::SkinElements);
QV_REFLECT_RECORD(ObjectSkinElement).Field("Type", &ObjectSkinElement::Type).Field("SkinTemplate", &ObjectSkinElement::SkinTemplate);
QV_REFLECT_TYPE(ObjectSkinInfo, SkinInfo).Field("SkinElements", &ObjectSkinInfo::SkinElements);

// None is 7 here, not 0: a default-built SkinProgressInfo therefore reads as MainCurrency with a
// value of 0, not as "no type".
QV_REFLECT_ENUM(SkinGetType)
    .Value("MainCurrency", SkinGetType::MainCurrency).Value("PremiumCurrency", SkinGetType::PremiumCurrency)
    .Value("ChestRoom", SkinGetType::ChestRoom).Value("Days", SkinGetType::Days).Value("Level", SkinGetType::Level)
    .Value("Ads", SkinGetType::Ads).Value("PercentProgress", SkinGetType::PercentProgress)
    .Value("None", SkinGetType::None).Value("InApp", SkinGetType::InApp)
    .Value("FacebookFollow", SkinGetType::FacebookFollow).Value("InstagramFollow", SkinGetType::InstagramFollow)
    .Value("TwitterFollow", SkinGetType::TwitterFollow);
QV_REFLECT_RECORD(SkinProgressInfo).Field("Type", &SkinProgressInfo::Type).Field("Value", &SkinProgressInfo::Value);
// The reward of a value is the skin holding it, never authored.
QV_REFLECT_RECORD(SkinValue)
    .Field("SkinId", &SkinValue::SkinId)
    .Field("Progress", &SkinValue::Progress)
    .Field("UnlockType", &SkinValue::UnlockType)
    .Field("CanAddExisted", &SkinValue::CanAddExisted);

// Every family's skin has the same authored fields.
template <typename R> engine::TypeBuilder<R, RewardSO> SkinRewardFields() {
    // This is a free function, so a family's reward class must make these members accessible
    // through R. The result of the Field chain is dropped and the builder itself returned, so
    // Field has to work on the builder in place.
    engine::TypeBuilder<R, RewardSO> builder;
    builder.Field("_skin", &R::_skin)
        .Field("_skinName", &R::_skinName)
        .Field("_skinType", &R::_skinType)
        .Field("_skinRarity", &R::_skinRarity)
        .Field("_weight", &R::_weight)
        .Field("_inactiveSprite", &R::_inactiveSprite)
        .Field("_skinGetInfos", &R::_skinGetInfos)
        .Field("_skinInfo", &R::_skinInfo);
    return builder;
}

// These objects exist for their initialisers, which register the two reward classes during static
// initialisation. A further family needs a line of its own here.
static const engine::TypeRegistration defaultSkinReflection = SkinRewardFields<DefaultSkinReward>();
static const engine::TypeRegistration exampleSkinReflection = SkinRewardFields<ExampleSkinReward>();

} // namespace qv
