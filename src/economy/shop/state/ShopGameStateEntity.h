#pragma once
// The game state Shop: entering it hides the current screen and shows the shop screen, dresses
// the preview characters and switches the level's camera off; leaving it disposes the previews
// and brings the level's camera back. Its object holds the preview stage (the characters and
// the camera that films them).

#include <vector>

#include "core/state/GameStateEntity.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CharacterBase;

class ShopGameStateEntity : public GameStateEntity<ShopGameStateEntity> {
public:
    void Show() override;
    void Hide() override;
    void SwitchActivity(bool isActive, bool isInitialize) override;

    const std::vector<engine::Ref<CharacterBase>>& Characters() const { return _characters; }

    // Authored data.
    std::vector<engine::Ref<CharacterBase>> _characters;

private:
    static const engine::TypeRegistration reflection;
    void DressCharacters();
    int _showId = 0;
};

} // namespace qv
