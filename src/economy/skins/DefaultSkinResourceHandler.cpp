#include "economy/skins/DefaultSkinResourceHandler.h"

#include "economy/skins/DefaultSkinReward.h"

#include "core/content/ConfigLookup.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/assets/MeshReference.h"
#include "platform/render/renderers/SkinnedMeshRenderer.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void DefaultSkinResourceHandler::Initialize() { _config = ConfigLookup::Get<SkinsResourcesConfig>(Prefix); }

std::shared_ptr<DefaultSkinReward> DefaultSkinResourceHandler::DefaultSkin() const {
    if (!_config || _config->DefaultSkins.empty()) return nullptr;
    return _config->DefaultSkins.front();
}

std::shared_ptr<DefaultSkinReward> DefaultSkinResourceHandler::SkinForId(const std::string& id) const {
    if (!_config) return nullptr;
    for (const auto& skin : _config->AvailableSkins)
        if (skin && skin->Id() == id) return skin;
    return nullptr;
}

std::shared_ptr<DefaultSkinReward> DefaultSkinResourceHandler::UsedSkinReward() const {
    if (auto used = SkinForId(_usedSkin)) return used;
    return DefaultSkin();
}

void DefaultSkinResourceHandler::Use(const std::string& skinId) {
    if (skinId != _usedSkin) {
        OnPreChangeUsedSkin.Invoke();
        _usedSkin = skinId;
    }
    OnChangeUsedSkin.Invoke(UsedSkinReward());
}

const engine::TypeRegistration SkinsResourcesConfig::reflection =
    engine::TypeBuilder<SkinsResourcesConfig, engine::ScriptableObject>()
        .Field("DefaultSkins", &SkinsResourcesConfig::DefaultSkins)
        .Field("AvailableSkins", &SkinsResourcesConfig::AvailableSkins);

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
QV_REFLECT_RECORD(SkinInfo);
QV_REFLECT_TYPE(RendererSkinInfo, SkinInfo).Field("SkinElements", &RendererSkinInfo::SkinElements);
QV_REFLECT_RECORD(ObjectSkinElement).Field("Type", &ObjectSkinElement::Type).Field("SkinTemplate", &ObjectSkinElement::SkinTemplate);
QV_REFLECT_TYPE(ObjectSkinInfo, SkinInfo).Field("SkinElements", &ObjectSkinInfo::SkinElements);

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

QV_REFLECT_TYPE(DefaultSkinReward, RewardSO)
    .Field("_skin", &DefaultSkinReward::_skin)
    .Field("_skinName", &DefaultSkinReward::_skinName)
    .Field("_skinType", &DefaultSkinReward::_skinType)
    .Field("_skinRarity", &DefaultSkinReward::_skinRarity)
    .Field("_weight", &DefaultSkinReward::_weight)
    .Field("_inactiveSprite", &DefaultSkinReward::_inactiveSprite)
    .Field("_skinGetInfos", &DefaultSkinReward::_skinGetInfos)
    .Field("_skinInfo", &DefaultSkinReward::_skinInfo);

} // namespace qv
