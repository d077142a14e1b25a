/*
 * Drives the shop game state: it dresses the preview characters, swaps the current screen for the
 * shop screen and turns the level camera off while the state is active. Show is partly
 * asynchronous, since the screen opens only once the previous one has hidden. A counter raised by
 * both Show and Hide tells a late callback whether its request still stands. Characters
 * initialized by Show are disposed by Hide, or by the callback if the state has moved on.
 */
#include "economy/shop/state/ShopGameStateEntity.h"

#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/screens/ShopScreen.h"
#include "levels/CameraController.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {

CommonLevel* CurrentLevel() {
    if (!CommonLevelsManager::HasInstance()) return nullptr;
    CommonLevelsManager* levels = CommonLevelsManager::Instance();
    return levels ? levels->CurrentLevel() : nullptr;
}

bool IsShopState() {
    GameStateManager* states = GameStateManager::HasInstance() ? GameStateManager::Instance() : nullptr;
    return states && states->GetGameState() == GameState::Shop;
}

} // namespace

void ShopGameStateEntity::DressCharacters() {
    // The crowd's own look for the previews; without a crowd (or with an empty one) they keep
    // their own default skin.
    std::shared_ptr<DefaultSkinReward> crowdDefault;
    // A level that isn't a LevelBase counts as having no crowd.
    auto* level = dynamic_cast<LevelBase*>(CurrentLevel());
    CrowdController* crowd = level ? level->GetCrowdController() : nullptr;
    if (crowd && !crowd->CurrentTeam().empty())
        if (CustomCharacter* first = crowd->CurrentTeam().front().Get()) crowdDefault = first->DefaultSkin();
    for (const auto& character : _characters) {
        if (!character) continue;
        // The skin is assigned before Initialize so that it is already in place when the character
        // sets itself up.
        if (crowdDefault) character->_defaultSkin = crowdDefault;
        character->Initialize();
    }
}

void ShopGameStateEntity::Show() {
    const int showId = ++_showId;
    engine::Ref<ShopGameStateEntity> self(this);
    if (ScreensManager* screens = ScreensManager::Instance()) {
        screens->HideCurrentScreen([self, showId] {
            ShopGameStateEntity* entity = self.Get();
            // Show may set the id to 1 and Hide raise it to 2 before the screen has hidden; the
            // callback still carries 1 and stops here.
            if (!entity || entity->_showId != showId) return;
            // The state may have changed while the previous screen hid.
            if (!IsShopState()) {
                // The base Show hasn't run for this request, so only the dressing done below needs
                // undoing.
                for (const auto& character : entity->_characters)
                    if (character) character->Dispose();
                return;
            }
            if (ScreensManager* manager = ScreensManager::Instance()) manager->ShowScreen<ShopScreen>();
            entity->GameStateEntity<ShopGameStateEntity>::Show();
        });
    }
    DressCharacters();
}

void ShopGameStateEntity::Hide() {
    // Cancels a Show still waiting for the previous screen, which would otherwise open the shop
    // after it was left.
    ++_showId;
    GameStateEntity<ShopGameStateEntity>::Hide();
    for (const auto& character : _characters)
        if (character) character->Dispose();
}

void ShopGameStateEntity::SwitchActivity(bool isActive, bool isInitialize) {
    GameStateEntity<ShopGameStateEntity>::SwitchActivity(isActive, isInitialize);
    // The initializing call sets up the state only and must not touch the level's camera.
    if (isInitialize) return;
    CommonLevel* level = CurrentLevel();
    if (CameraController* camera = level ? level->GetCameraController() : nullptr) camera->gameObject()->SetActive(!isActive);
}

const engine::TypeRegistration ShopGameStateEntity::reflection =
    engine::TypeBuilder<ShopGameStateEntity, engine::Behaviour>()
        .Field("_stateObject", &ShopGameStateEntity::_stateObject)
        .Field("_gameState", &ShopGameStateEntity::_gameState)
        .Field("_gameStateEntityInfo", &ShopGameStateEntity::_gameStateEntityInfo)
        .Field("_characters", &ShopGameStateEntity::_characters);

} // namespace qv
